// What a test leaves in the process-wide singletons, put back as a fresh process has it, so
// that the tests of one program pass run together in any order as well as one by one.
#pragma once

// The sound down: no use of the middleware counted and no output device open.
void endSound();
// The server client's requests of the test ended: late completions landed, none waiting for
// a token.
void endRequests();
