/*
 * Turns each line of text into a WAV file by running espeak-ng as a child process, with at most
 * eight at once. speakAll builds the arguments, starts a child and remembers its process id with
 * its Line; when waitpid reports that id, the exit status and the size of the file decide whether
 * the line succeeded. One failed line makes the final result false, but the remaining lines are
 * still spoken.
 */
#include "Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

extern char** environ;

namespace speech {

namespace {

constexpr const char* kProgram = "espeak-ng";
constexpr size_t kAtOnce = 8;
constexpr const char* kWordsPerMinute = "150";
constexpr uintmax_t kWavHeaderBytes = 44;

// Starts the program with its output thrown away; 0 when it could not start.
pid_t start(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow from arguments, which outlives the spawn call; the cast is needed only
  // because argv takes non-const char pointers.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, kProgram, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : pid;
}

bool succeeded(pid_t pid) {
  int status = 0;
  // The check on pid comes first because waitpid takes 0 to mean any child in the process group,
  // while start returns 0 for a failure.
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> argumentsOf(const Line& line) {
  // The "--" ends the options, so text that begins with a dash is still spoken.
  return {kProgram, "-v", line.voice, "-p", std::to_string(line.pitch), "-s", kWordsPerMinute, "-w", line.wavPath, "--", line.text};
}

}  // namespace

bool available() { return succeeded(start({kProgram, "--version"})); }

bool speakAll(const std::vector<Line>& lines) {
  bool ok = true;
  std::map<pid_t, const Line*> running;
  const auto finishOne = [&] {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    const auto found = running.find(pid);
    if (found == running.end()) return;
    std::error_code error;
    const auto bytes = std::filesystem::file_size(found->second->wavPath, error);
    // A file of 44 bytes or fewer holds no sound beyond its header, so it counts as a failure even
    // after a clean exit.
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !error && bytes > kWavHeaderBytes;
    running.erase(found);
  };
  for (const Line& line : lines) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(line.wavPath).parent_path(), error);
    if (running.size() >= kAtOnce) finishOne();
    const pid_t pid = start(argumentsOf(line));
    if (pid == 0) return false;
    running[pid] = &line;
  }
  while (!running.empty()) finishOne();
  return ok;
}

}  // namespace speech
