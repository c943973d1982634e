/*
 * Forks a child for the work, polls for the journal for up to 60 seconds, then kills and reaps the
 * child.
 */
#include "support/KillMidway.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

bool killedWhileWriting(const std::function<void()>& work, const std::string& journal, std::chrono::milliseconds after) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    work();
    _exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(journal) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::this_thread::sleep_for(after);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that finished first stays a zombie until waitpid, so the kill does nothing and this is
  // false.
  return WIFSIGNALED(status);
}
