// HostActivity: our stand-in for the application's host side, which receives the named
// commands of NativeLauncher and the queries of ActivityAccessor. It records every command
// that reaches it (tests read the record) and does what a desktop can: the clipboard through
// a handler the window backend installs, mail and web addresses through an opener, local
// notifications through the desktop's notification service, the rest logged by name. Texts of commands are never logged: "onClipBoard" may carry a hand-over code.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class LocalNotifications;
}

struct HostCommand {
  std::string method;  // "nativeLaunch", "nativeLaunchInt" or one of the older functions
  std::string name;
  std::string s1, s2, s3;
  int i1 = 0, i2 = 0, i3 = 0;
  std::string s4 = {};  // the fourth text of "doFunctionWithArg"
  bool operator==(const HostCommand&) const = default;
};

class HostActivity {
 public:
  using ClipboardHandler = std::function<void(const std::string& text)>;
  using UrlOpener = std::function<void(const std::string& url)>;
  using IntCommand = std::function<int(const HostCommand& command)>;

  static constexpr const char* kNativeLaunch = "nativeLaunch";
  static constexpr const char* kNativeLaunchInt = "nativeLaunchInt";
  static constexpr const char* kDoStringFunction = "doStringFunction";
  static constexpr const char* kDoFunction = "doFunction";
  static constexpr const char* kDoFunctionWithArg = "doFunctionWithArg";
  static constexpr const char* kDoIntFunction = "doIntFunction";
  static constexpr const char* kDoIntFunctionInt = "doIntFunctionInt";
  static constexpr const char* kDoFunctionInt = "doFunctionInt";

  static constexpr size_t kRecordLimit = 1024;

  static HostActivity& getInstance();

  // A host without a method behaves as if the method were missing (tests of the callers).
  void setMethodAvailable(const std::string& method, bool available);
  bool hasMethod(const std::string& method) const;

  // Handlers the host program installs; without one the command is only recorded.
  void setClipboardHandler(ClipboardHandler handler);
  void setUrlOpener(UrlOpener opener);
  // Where "onLocalNotification" and "cancelLocalNotification" go; not owned (nullptr: none).
  void setLocalNotifications(engine::LocalNotifications* notifications);
  // Answers a command of nativeLaunchInt; commands without an answer are unsupported.
  void setIntCommand(const std::string& name, IntCommand answer);

  void launch(const HostCommand& command);
  // nullopt when the desktop does not support the command.
  std::optional<int> launchInt(const HostCommand& command);
  // nullopt when the host has no such function.
  std::optional<std::string> stringFunction(const std::string& name, const std::string& arg) const;
  // The older host functions (method "doFunction" ...): recorded; the answer is what
  // setIntCommand installed for the name, nullopt when the desktop has none.
  std::optional<int> function(const HostCommand& command);

  // The latest commands, oldest first (a long session keeps only the last kRecordLimit).
  std::vector<HostCommand> record() const;
  // Back to a fresh host: every method present, no handlers, an empty record.
  void reset();

  // The desktop's opener: xdg-open with the address as one argument, never through a shell.
  // Only "http:", "https:" and "mailto:" addresses are opened. False when refused or when
  // xdg-open is not on the PATH.
  static bool openWithDesktop(const std::string& url);
  // The machine's model name (DMI product name, else the system and machine of uname).
  static std::string machineModelName();

 private:
  HostActivity() = default;
  void perform(const HostCommand& command, const ClipboardHandler& clipboard, const UrlOpener& opener,
               engine::LocalNotifications* notifications) const;

  mutable std::mutex mutex_;
  std::set<std::string> missingMethods_;
  void remember(const HostCommand& command);

  std::deque<HostCommand> record_;
  ClipboardHandler clipboard_;
  UrlOpener urlOpener_;
  engine::LocalNotifications* notifications_ = nullptr;
  std::map<std::string, IntCommand> intCommands_;
};
