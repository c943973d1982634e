/*
 * Carries out on a desktop the commands the game sends to its host, and keeps a bounded record of
 * them. launch hands a command to a handler chosen by its name, while launchInt and function look
 * up an answer installed under that name. One mutex guards the handlers, the answers and the
 * record; it is released before a handler or answer runs, so these may call back into the object.
 * openWithDesktop and machineModelName are static and touch none of that state.
 */
#include "core/HostActivity.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/LocalNotifications.h"
#include "engine/Log.h"

namespace {

constexpr const char* kClipboardCommand = "onClipBoard";
constexpr const char* kMailCommand = "onMail";
constexpr const char* kNotificationCommand = "onLocalNotification";
constexpr const char* kCancelNotificationsCommand = "cancelLocalNotification";
constexpr const char* kDeviceNameFunction = "getDeveiceName";
constexpr const char* kDmiProductName = "/sys/devices/virtual/dmi/id/product_name";
constexpr const char* kDesktopOpener = "xdg-open";
constexpr std::array<const char*, 3> kOpenableSchemes = {"http://", "https://", "mailto:"};

bool hasOpenableScheme(const std::string& url) {
  for (const char* scheme : kOpenableSchemes) {
    // Searching backwards from index 0 tests the start only. Letter case counts, and a bare
    // "mailto:" is refused.
    if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size()) {
      return true;
    }
  }
  return false;
}

std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

// Starts the program detached (a grandchild, so no zombie is left) with one argument.
void spawnDetached(const std::string& program, const std::string& argument) {
  // execv wants writable strings. They are copied before the fork because the child of a threaded
  // process should not allocate memory: another thread may have held the allocator's lock.
  std::string programCopy = program;
  std::string argumentCopy = argument;
  char* const argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) {
    engine::logWarning("%s could not be started", kDesktopOpener);
    return;
  }
  if (child == 0) {
    if (fork() == 0) {
      execv(argv[0], argv);
      // Reached only when execv fails. _exit skips the exit handlers and buffered output inherited
      // from the game, which would otherwise run or be written twice.
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

std::string trimmedLine(std::string text) {
  // Text made only of blanks is erased whole, so the search for a start fails and the result is
  // empty. " Model X \n" gives "Model X".
  const auto end = text.find_last_not_of(" \t\r\n");
  text.erase(end == std::string::npos ? 0 : end + 1);
  const auto start = text.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace

HostActivity& HostActivity::getInstance() {
  static HostActivity instance;
  return instance;
}

void HostActivity::setMethodAvailable(const std::string& method, bool available) {
  const std::lock_guard lock(mutex_);
  if (available) {
    missingMethods_.erase(method);
  } else {
    missingMethods_.insert(method);
  }
}

// launch and the other calls do not ask this themselves; a caller has to check first.
bool HostActivity::hasMethod(const std::string& method) const {
  const std::lock_guard lock(mutex_);
  return missingMethods_.count(method) == 0;
}

void HostActivity::setClipboardHandler(ClipboardHandler handler) {
  const std::lock_guard lock(mutex_);
  clipboard_ = std::move(handler);
}

void HostActivity::setUrlOpener(UrlOpener opener) {
  const std::lock_guard lock(mutex_);
  urlOpener_ = std::move(opener);
}

void HostActivity::setIntCommand(const std::string& name, IntCommand answer) {
  const std::lock_guard lock(mutex_);
  // An empty answer removes the entry, so the map holds no empty function, which would throw when
  // called.
  if (answer) {
    intCommands_[name] = std::move(answer);
  } else {
    intCommands_.erase(name);
  }
}

void HostActivity::launch(const HostCommand& command) {
  ClipboardHandler clipboard;
  UrlOpener opener;
  engine::LocalNotifications* notifications = nullptr;
  {
    // Only copies leave the lock. A handler replaced meanwhile may still get this command, and the
    // notification service, held as a bare pointer, must outlive any launch under way.
    const std::lock_guard lock(mutex_);
    remember(command);
    clipboard = clipboard_;
    opener = urlOpener_;
    notifications = notifications_;
  }
  perform(command, clipboard, opener, notifications);
}

std::optional<int> HostActivity::launchInt(const HostCommand& command) {
  IntCommand answer;
  {
    const std::lock_guard lock(mutex_);
    const auto found = intCommands_.find(command.name);
    // An unsupported command returns before remember and leaves no record, unlike in function.
    if (found == intCommands_.end()) {
      return std::nullopt;
    }
    remember(command);
    answer = found->second;
  }
  return answer(command);
}

std::optional<int> HostActivity::function(const HostCommand& command) {
  IntCommand answer;
  {
    const std::lock_guard lock(mutex_);
    remember(command);
    const auto found = intCommands_.find(command.name);
    if (found == intCommands_.end()) return std::nullopt;
    answer = found->second;
  }
  return answer(command);
}

std::optional<std::string> HostActivity::stringFunction(const std::string& name, const std::string&) const {
  if (name == kDeviceNameFunction) {
    return machineModelName();
  }
  return std::nullopt;
}

void HostActivity::perform(const HostCommand& command, const ClipboardHandler& clipboard, const UrlOpener& opener,
                           engine::LocalNotifications* notifications) const {
  // Only the name: the texts may carry codes and ids.
  engine::log("host command %s", command.name.c_str());
  if (command.name == kClipboardCommand && clipboard) {
    clipboard(command.s1);
  } else if (command.name == kMailCommand && opener) {
    opener(command.s1);
  } else if (command.name == kNotificationCommand && notifications) {
    // Title, body, the delay in seconds and the id.
    notifications->schedule(command.i2, command.s1, command.s2, std::chrono::seconds(command.i1));
  } else if (command.name == kCancelNotificationsCommand && notifications) {
    notifications->cancelAll();
  }
}

void HostActivity::setLocalNotifications(engine::LocalNotifications* notifications) {
  const std::lock_guard lock(mutex_);
  notifications_ = notifications;
}

// Callers hold mutex_, as the record is changed here without a lock. Entries are added only here,
// one at a time, so the equality test is enough to keep the limit.
void HostActivity::remember(const HostCommand& command) {
  if (record_.size() == kRecordLimit) {
    record_.pop_front();
  }
  record_.push_back(command);
}

std::vector<HostCommand> HostActivity::record() const {
  const std::lock_guard lock(mutex_);
  return {record_.begin(), record_.end()};
}

void HostActivity::reset() {
  const std::lock_guard lock(mutex_);
  missingMethods_.clear();
  record_.clear();
  clipboard_ = nullptr;
  urlOpener_ = nullptr;
  notifications_ = nullptr;
  intCommands_.clear();
}

bool HostActivity::openWithDesktop(const std::string& url) {
  if (!hasOpenableScheme(url)) {
    engine::logWarning("refused to open an address of an unknown scheme");
    return false;
  }
  // execv does not search the PATH, so the full path is needed.
  const std::string opener = findOnPath(kDesktopOpener);
  if (opener.empty()) {
    engine::logWarning("%s not found; the address stays closed", kDesktopOpener);
    return false;
  }
  spawnDetached(opener, url);
  // True says that a start was attempted, not that the page opened.
  return true;
}

std::string HostActivity::machineModelName() {
  std::ifstream product(kDmiProductName);
  std::string name;
  // The file can be absent or blank; uname then gives a name such as "Linux x86_64".
  if (product && std::getline(product, name)) {
    name = trimmedLine(name);
    if (!name.empty()) {
      return name;
    }
  }
  utsname system{};
  if (uname(&system) == 0) {
    return std::string(system.sysname) + " " + system.machine;
  }
  return {};
}
