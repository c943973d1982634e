// Findings that a layout makes on purpose, which the gallery lets pass on named states, each
// with the position the layout gives what it is about and why; a state not named here, or a
// finding on it not named, still fails. What a screen shows that is still to be mended is
// another list (PendingFindings.h).
#pragma once

#include <string>

bool isKnownFinding(int number, const std::string& finding);
