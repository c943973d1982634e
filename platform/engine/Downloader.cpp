/*
 * Queues downloads, runs each on a worker thread with a blocking curl call, and posts the results
 * to the main thread. createDownloadFileTask fills waiting_ and may start a worker; work() takes
 * tasks from the front, and runTask carries one through to its last callback. queueMutex_ guards
 * the queue, the idle count and the stop flag, while Shared is held by reference count so that a
 * posted callback can outlive the downloader.
 */
#include "engine/Downloader.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "engine/HttpClient.h"
#include "engine/MainThread.h"

namespace engine {

// The destructor clears owner, so callbacks still in the main thread's queue find null and do
// nothing. cancelled is atomic because the workers poll it without a lock.
struct Downloader::Shared {
  Downloader* owner = nullptr;       // read on the main thread only
  std::atomic<bool> cancelled{false};
};

namespace {

// Least time between two progress reports of one transfer, so a fast download does not flood the
// main thread.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr auto kStall = std::chrono::seconds(Downloader::kStallSeconds);
// Past curl's own limits, so that a headless frame waits for its verdict.
constexpr auto kVerdictGrace = std::chrono::seconds(5);

// State of one transfer, on runTask's stack. curl gets its address as user data, which holds
// because curl_easy_perform returns before the frame ends.
struct Transfer {
  FILE* file = nullptr;
  PendingWork::Ticket* ticket = nullptr;
  std::shared_ptr<Downloader::Shared> shared;
  std::function<void(int64_t, int64_t)> progress;
  std::chrono::steady_clock::time_point lastProgress{};
  int64_t lastReceived = 0;
};

// Returns the bytes written. A short count makes curl stop with CURLE_WRITE_ERROR, which runTask
// reports as kErrorFile.
size_t writeToFile(char* data, size_t size, size_t count, void* user) {
  return std::fwrite(data, size, count, static_cast<Transfer*>(user)->file) * size;
}

int onCurlProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  // A nonzero return makes curl abort the transfer; this is how the destructor stops a running
  // download.
  if (transfer->shared->cancelled) return 1;
  const auto now = std::chrono::steady_clock::now();
  // New bytes extend the ticket even when the report below is held back. With 1000 bytes reported
  // at 0 ms, 5000 at 40 ms only renews, and 9000 at 120 ms renews and is reported.
  if (received != transfer->lastReceived) transfer->ticket->renew(kStall + kVerdictGrace);
  if (received != transfer->lastReceived && now - transfer->lastProgress >= kProgressInterval) {
    transfer->lastProgress = now;
    transfer->lastReceived = received;
    transfer->progress(received, total);
  }
  return 0;
}

}  // namespace

Downloader::Downloader() : shared_(std::make_shared<Shared>()) {
  shared_->owner = this;
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

Downloader::~Downloader() {
  // Set before the joins, since a running transfer ends early only when its progress callback sees
  // the flag.
  shared_->cancelled = true;
  shared_->owner = nullptr;
  {
    // Setting stopping_ under the lock keeps a worker from missing the wake-up between testing its
    // condition and going to sleep.
    const std::lock_guard lock(queueMutex_);
    stopping_ = true;
    waiting_.clear();
  }
  queueChanged_.notify_all();
  // The workers use this object's mutex, queue and shared_, so they must have finished before the
  // members are destroyed.
  for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
  auto task = std::make_shared<const DownloadTask>(DownloadTask{identifier, url, storagePath});
  {
    const std::lock_guard lock(queueMutex_);
    // The ticket starts at 30 + 30 + 5 = 65 seconds, room for the connect timeout, one stall and
    // the grace; arriving bytes then renew it to 35.
    waiting_.push_back({task, PendingWork::Ticket(kStall + kStall + kVerdictGrace)});
    // A worker is added only while every one is busy, up to the bound.
    if (idleWorkers_ < waiting_.size() && workers_.size() < kMaxWorkers) workers_.emplace_back([this] { work(); });
  }
  // A worker that is not yet waiting loses nothing: it tests the queue under the lock before it
  // sleeps.
  queueChanged_.notify_one();
  return task;
}

// Holds the lock except while waiting or running a task, so the idle count and the queue change
// together. stopping_ is tested before the queue is touched, as the wait also ends with an empty
// queue.
void Downloader::work() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    ++idleWorkers_;
    queueChanged_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    --idleWorkers_;
    if (stopping_) return;
    Queued queued = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    runTask(std::move(queued));
    lock.lock();
  }
}

// The ticket ends when this returns, after the task's last callback is posted.
void Downloader::runTask(Queued queued) {
  const std::shared_ptr<const DownloadTask> task = std::move(queued.task);
  const std::shared_ptr<Shared> shared = shared_;
  // Captures shared and task but not this, and looks the owner up on the main thread, where the
  // destructor clears it. The handlers are therefore read at delivery, not when the event
  // occurred.
  auto deliver = [shared, task](std::function<void(Downloader&, const DownloadTask&)> call) {
    MainThread::post([shared, task, call = std::move(call)] {
      if (shared->owner) call(*shared->owner, *task);
    });
  };
  auto fail = [&](int code, int internal, std::string text) {
    deliver([code, internal, text = std::move(text)](Downloader& d, const DownloadTask& t) {
      if (d.onTaskError) d.onTaskError(t, code, internal, text);
    });
  };
  // Refused before the part file is created, so nothing needs removing.
  if (!isPermittedUrl(task->requestURL)) return fail(kErrorNetwork, CURLE_UNSUPPORTED_PROTOCOL, "address refused");

  const std::string partPath = task->storagePath + ".part";
  Transfer transfer;
  transfer.shared = shared;
  transfer.ticket = &queued.ticket;
  transfer.file = std::fopen(partPath.c_str(), "wb");
  if (!transfer.file) return fail(kErrorFile, 0, "cannot create " + partPath);
  transfer.progress = [&](int64_t received, int64_t total) {
    deliver([received, total](Downloader& d, const DownloadTask& t) {
      if (d.onTaskProgress) d.onTaskProgress(t, received, received, total);
    });
  };

  CURL* easy = curl_easy_init();
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(easy, CURLOPT_URL, task->requestURL.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToFile);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onCurlProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  // Keeps curl from using signals for timeouts, which does not work reliably with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A transfer that connects to nothing or stalls (under 1 byte/s, answer included, for the
  // stall time) fails instead of hanging the task.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kStallSeconds);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  const CURLcode result = curl_easy_perform(easy);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t expected = -1;
  curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  curl_easy_cleanup(easy);
  // Data is forced to disk before the rename, so the final name does not appear ahead of its
  // contents. The close is a separate statement so that it runs even when the flush failed.
  const bool written = std::fflush(transfer.file) == 0 && fsync(fileno(transfer.file)) == 0;
  const bool closed = std::fclose(transfer.file) == 0;

  std::error_code ignored;
  // Tested before the result, because a cancelled transfer also comes back as a curl error and
  // must end without a callback.
  if (shared->cancelled) {
    std::filesystem::remove(partPath, ignored);
    return;
  }
  if (result != CURLE_OK) {
    std::filesystem::remove(partPath, ignored);
    // The file refused a write (a full disk): the device's fault, not the network's.
    const int code = result == CURLE_WRITE_ERROR         ? kErrorFile
                     : result == CURLE_OPERATION_TIMEDOUT ? kErrorStalled
                                                          : kErrorNetwork;
    // curl's detailed message is preferred; the generic text serves when the buffer stayed empty.
    return fail(code, result, error[0] ? error : curl_easy_strerror(result));
  }
  // curl reports CURLE_OK for a 404 too, and the part file then holds the error page. Redirects
  // are not followed by default, so a 301 also ends here.
  if (status != 200) {
    std::filesystem::remove(partPath, ignored);
    return fail(kErrorHttp, static_cast<int>(status), "HTTP " + std::to_string(status));
  }
  std::error_code renameError;
  if (!written || !closed) {
    std::filesystem::remove(partPath, ignored);
    return fail(kErrorFile, 0, "cannot write " + partPath);
  }
  std::filesystem::rename(partPath, task->storagePath, renameError);
  if (renameError) {
    std::filesystem::remove(partPath, ignored);
    return fail(kErrorFile, renameError.value(), renameError.message());
  }
  const auto size = static_cast<int64_t>(std::filesystem::file_size(task->storagePath, ignored));
  // Throttling may have swallowed the last progress report, so a final one with the full size
  // precedes success. When the length is unknown, expected is not positive and a 2048-byte file
  // reports 2048 of 2048.
  deliver([size, expected](Downloader& d, const DownloadTask& t) {
    if (d.onTaskProgress) d.onTaskProgress(t, size, size, expected > 0 ? expected : size);
    if (d.onFileTaskSuccess) d.onFileTaskSuccess(t);
  });
}

}  // namespace engine
