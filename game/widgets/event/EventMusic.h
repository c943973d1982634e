// The song of an event top, played from its cue sheet while the screen is shown; silent
// when the cue sheet is not on the device.
#pragma once

#include <string>

namespace eventmusic {

inline constexpr const char* kForeground = "applicationWillEnterForeground";
inline constexpr const char* kBackground = "applicationDidEnterBackground";

bool isOnDevice(const std::string& song);
void play(const std::string& song);
void stop();

}  // namespace eventmusic
