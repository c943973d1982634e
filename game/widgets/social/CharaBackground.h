// The background picture of a character: her "BG", or "BG_2" once the card is evolved and
// she has one; the plain room when the picture is missing.
#pragma once

#include <string>

std::string charaBackgroundPath(int charaId, int status);
