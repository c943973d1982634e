// NativeLauncher: sends a named command with three texts and three ints to the host
// activity. Texts a command does not use are empty, ints 0; a null text is sent empty.
// Nothing waits for the host and nothing comes back, except the int of nativeLaunchInt.
#pragma once

class NativeLauncher {
 public:
  NativeLauncher() = delete;

  // The category of every "onGA" analytics event.
  static constexpr const char* kAnalyticsCategory = "Vivlune";

  // Dropped when the host has no "nativeLaunch".
  static void nativeLaunch(const char* command, const char* s1, const char* s2, const char* s3, int i1,
                           int i2, int i3);
  // -1 when the host has no "nativeLaunchInt" or does not answer the command.
  static int nativeLaunchInt(const char* command, const char* s1, const char* s2, const char* s3, int i1,
                             int i2, int i3);
};
