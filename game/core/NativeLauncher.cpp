/*
 * Packs a command with its texts and ints into a HostCommand and hands it to the host activity,
 * after asking whether the host has the method. Both entry points build the command with one
 * helper, so they treat null texts alike.
 */
#include "core/NativeLauncher.h"

#include "core/HostActivity.h"

namespace {

constexpr int kNoHostAnswer = -1;

HostCommand makeCommand(const char* method, const char* command, const char* s1, const char* s2,
                        const char* s3, int i1, int i2, int i3) {
  // A std::string may not be built from a null pointer, so null becomes an empty text here.
  const auto text = [](const char* value) { return value ? std::string(value) : std::string(); };
  return {method, text(command), text(s1), text(s2), text(s3), i1, i2, i3};
}

}  // namespace

void NativeLauncher::nativeLaunch(const char* command, const char* s1, const char* s2, const char* s3, int i1,
                                  int i2, int i3) {
  HostActivity& host = HostActivity::getInstance();
  if (!host.hasMethod(HostActivity::kNativeLaunch)) {
    return;
  }
  host.launch(makeCommand(HostActivity::kNativeLaunch, command, s1, s2, s3, i1, i2, i3));
}

int NativeLauncher::nativeLaunchInt(const char* command, const char* s1, const char* s2, const char* s3, int i1,
                                    int i2, int i3) {
  HostActivity& host = HostActivity::getInstance();
  if (!host.hasMethod(HostActivity::kNativeLaunchInt)) {
    return kNoHostAnswer;
  }
  // An empty answer and a missing method give the same -1.
  return host.launchInt(makeCommand(HostActivity::kNativeLaunchInt, command, s1, s2, s3, i1, i2, i3))
      .value_or(kNoHostAnswer);
}
