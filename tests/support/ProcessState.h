// What a test leaves in the process-wide singletons, put back as a fresh process has it, so
// that the tests of one program pass run together in any order as well as one by one.
#pragma once

// The sound down: no use of the middleware counted and no output device open.
void endSound();
// The server client's requests of the test ended: late completions landed, none waiting for
// a token.
void endRequests();
// Every singleton as a new start of the program finds it: no screen, no sound, no request
// under way, the files where the program found them, no master table cached or primed, a user
// state made anew on its next use, the host, configuration, clock, randomness and log as they
// start. Before each test.
void startAsFreshProcess();
