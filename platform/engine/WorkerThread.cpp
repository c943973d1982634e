#include "engine/WorkerThread.h"

#include "engine/MainThread.h"
#include "engine/PendingWork.h"

namespace engine {
namespace {

// Jobs (unpacking an archive, a status update) end on their own; a headless frame waits this
// long at most for one.
constexpr auto kJobLimit = std::chrono::minutes(2);

}  // namespace

// Read and cleared on the main thread only: completions run there, and so does the owner's end.
struct WorkerThread::Alive {
  bool value = true;
};

WorkerThread::WorkerThread() : alive_(std::make_shared<Alive>()) {}

WorkerThread::~WorkerThread() {
  alive_->value = false;
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::run(std::function<void()> job, std::function<void()> done) {
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([alive = alive_, job = std::move(job), done = std::move(done),
                          ticket = PendingWork::Ticket(kJobLimit)]() mutable {
    job();
    MainThread::post([alive = std::move(alive), done = std::move(done)] {
      if (alive->value) done();
    });
    ticket.end();
  });
}

}  // namespace engine
