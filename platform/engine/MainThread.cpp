#include "engine/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::thread::id mainThread = std::this_thread::get_id();
};

// Never destroyed: a worker that is not joined at exit (the HTTP client's) may still post
// while the program's statics are torn down.
Queue& queue() {
  static Queue* instance = new Queue();
  return *instance;
}

}  // namespace

void MainThread::post(std::function<void()> function) {
  Queue& q = queue();
  const std::lock_guard lock(q.mutex);
  q.pending.push_back(std::move(function));
}

int MainThread::drain() {
  std::vector<std::function<void()>> ready;
  {
    Queue& q = queue();
    const std::lock_guard lock(q.mutex);
    ready.swap(q.pending);
  }
  for (auto& function : ready) {
    function();
  }
  return static_cast<int>(ready.size());
}

void MainThread::adoptCurrentThread() {
  Queue& q = queue();
  const std::lock_guard lock(q.mutex);
  q.mainThread = std::this_thread::get_id();
}

bool MainThread::isMainThread() {
  Queue& q = queue();
  const std::lock_guard lock(q.mutex);
  return q.mainThread == std::this_thread::get_id();
}

}  // namespace engine
