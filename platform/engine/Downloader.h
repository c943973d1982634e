// File downloads on libcurl: each task fetches one address into "<storagePath>.part" on a
// worker thread and renames it to storagePath only once the transfer completed with HTTP 200,
// so the storage path never holds a partial file. Callbacks run on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct DownloadTask {
  std::string identifier;
  std::string requestURL;
  std::string storagePath;
};

class Downloader {
 public:
  // errorCode: 1 transport, 2 HTTP status other than 200, 3 file; internal: the curl or HTTP code.
  enum ErrorCode { kErrorNetwork = 1, kErrorHttp = 2, kErrorFile = 3 };

  std::function<void(const DownloadTask&, int errorCode, int errorCodeInternal, const std::string& errorText)>
      onTaskError;
  // totalBytesExpected is 0 while the size is unknown.
  std::function<void(const DownloadTask&, int64_t bytesReceived, int64_t totalBytesReceived,
                     int64_t totalBytesExpected)>
      onTaskProgress;
  std::function<void(const DownloadTask&)> onFileTaskSuccess;

  Downloader();
  // Cancels the running tasks and waits for their threads; their callbacks never run.
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                             const std::string& identifier);

  struct Shared;  // what the task threads and their posted callbacks share with the owner

 private:
  void runTask(std::shared_ptr<const DownloadTask> task);
  std::shared_ptr<Shared> shared_;
  struct Running {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void reapFinished();
  std::mutex threadsMutex_;
  std::vector<Running> threads_;
};

}  // namespace engine
