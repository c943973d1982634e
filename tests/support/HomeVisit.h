// Coming home as a player does: switching to the home screen, tapping on through what its
// start-up chain shows on the way (the title movie, the title, the day's login bonus and its
// login event) until the home screen has built its buttons, closing the news it opens and
// leaving a story the day opened for later.
#pragma once

#include <chrono>

#include "backend/headless/HeadlessBackend.h"

class Top;

// Switches to scene 0 first; nullptr when the home screen is not up within the limit.
Top* visitHome(engine::headless::HeadlessBackend& backend,
               std::chrono::milliseconds limit = std::chrono::seconds(120));
// The same for a home screen already switched to.
Top* waitForHome(engine::headless::HeadlessBackend& backend,
                 std::chrono::milliseconds limit = std::chrono::seconds(120));
