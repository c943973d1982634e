// Findings the gallery knows on named states and lets pass, each with why; a state not named
// here, or a finding on it not named, still fails.
#pragma once

#include <string>

bool isKnownFinding(int number, const std::string& finding);
