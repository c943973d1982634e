// File downloads on libcurl: each task fetches one address into "<storagePath>.part", streamed
// to disk, and renames it to storagePath only once the transfer completed with HTTP 200, so the
// storage path never holds a partial file. Tasks share a few worker threads (more wait their
// turn); callbacks run on the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/PendingWork.h"

namespace engine {

struct DownloadTask {
  std::string identifier;
  std::string requestURL;
  std::string storagePath;
};

class Downloader {
 public:
  // Transfers that run at the same time.
  static constexpr size_t kMaxWorkers = 4;
  // errorCode: 1 transport, 2 HTTP status other than 200, 3 file (not created or not
  // written, as on a full disk), 4 nothing heard for kStallSeconds (no connection, or no
  // byte); internal: the curl or HTTP code.
  enum ErrorCode { kErrorNetwork = 1, kErrorHttp = 2, kErrorFile = 3, kErrorStalled = 4 };
  static constexpr long kStallSeconds = 30;

  std::function<void(const DownloadTask&, int errorCode, int errorCodeInternal, const std::string& errorText)>
      onTaskError;
  // totalBytesExpected is 0 while the size is unknown.
  std::function<void(const DownloadTask&, int64_t bytesReceived, int64_t totalBytesReceived,
                     int64_t totalBytesExpected)>
      onTaskProgress;
  std::function<void(const DownloadTask&)> onFileTaskSuccess;

  Downloader();
  // Cancels the running and waiting tasks and waits for the workers; their callbacks never run.
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                             const std::string& identifier);

  struct Shared;  // what the task threads and their posted callbacks share with the owner

 private:
  struct Queued {
    std::shared_ptr<const DownloadTask> task;
    PendingWork::Ticket ticket;
  };
  void runTask(Queued queued);
  void work();
  std::shared_ptr<Shared> shared_;
  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  std::deque<Queued> waiting_;
  size_t idleWorkers_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine
