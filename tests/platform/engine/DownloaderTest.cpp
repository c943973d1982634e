/*
 * Runs the downloader against a local HTTP server and checks both what it reports and what it
 * leaves on disk. A test adds its routes, starts the server, creates a task and pumps the
 * main-thread queue until a callback sets a flag or a count. The callbacks write into locals of
 * the test, and the assertions read those once the pump returns. Bytes in progress are expected
 * under the target name plus ".part", so several tests look at both names. The last two tests
 * cover lifetime and concurrency instead of file contents.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "HttpTestServer.h"
#include "engine/Downloader.h"
#include "support/Files.h"
#include "support/TempDir.h"

using engine::Downloader;
using engine::DownloadTask;

namespace {

// What the callbacks saw of one download. done turns true on success and on error alike, so a wait
// on it also ends when the download fails; success and errorCode then tell which it was.
struct Outcome {
  bool done = false;
  bool success = false;
  int errorCode = 0;
  int progressCalls = 0;
  int64_t lastReceived = 0;
};

// Both the success and the error callback must set done, or a wait for the other result would run
// to its time-out. The lambdas keep references to outcome, so it has to be alive whenever the
// queue is pumped.
void watch(Downloader& downloader, Outcome& outcome) {
  downloader.onFileTaskSuccess = [&](const DownloadTask&) { outcome.done = outcome.success = true; };
  downloader.onTaskError = [&](const DownloadTask&, int code, int, const std::string&) {
    outcome.done = true;
    outcome.errorCode = code;
  };
  downloader.onTaskProgress = [&](const DownloadTask&, int64_t, int64_t received, int64_t) {
    ++outcome.progressCalls;
    outcome.lastReceived = received;
  };
}


}  // namespace

TEST(Downloader, a_complete_download_lands_at_the_storage_path_with_progress) {
  TempDir dir;
  HttpTestServer server;
  const std::string payload(300000, 'z');
  server.server.Get("/file", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(payload, "application/octet-stream");
  });
  server.start();
  Downloader downloader;
  Outcome outcome;
  watch(downloader, outcome);
  const std::string target = dir.path() + "file.bin";
  downloader.createDownloadFileTask(server.url("/file"), target, "file");
  ASSERT_TRUE(pumpUntil([&] { return outcome.done; }));
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(readAll(target), payload);
  EXPECT_GE(outcome.progressCalls, 1);
  // The last report must cover the whole body, 300000 bytes, so progress may not stop at the last
  // partial count.
  EXPECT_EQ(outcome.lastReceived, static_cast<int64_t>(payload.size()));
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

TEST(Downloader, failed_downloads_leave_no_file_at_the_storage_path) {
  TempDir dir;
  HttpTestServer server;
  server.server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
  server.server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
    // The response announces 100000 bytes, but the provider sends 50000 at offset 0 and returns
    // false when asked again at offset 50000. The client thus sees a good status followed by a
    // body that ends early, which must count as a network error, not as a short file.
    response.set_content_provider(100000, "application/octet-stream",
                                  [](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset > 0) return false;
                                    const std::string half(50000, 'h');
                                    sink.write(half.data(), half.size());
                                    return true;
                                  });
  });
  server.start();
  struct Case {
    const char* path;
    int errorCode;
  };
  // Both cases use the same target path, so a file left by the first would also show in the
  // second.
  for (const Case& c : {Case{"/missing", Downloader::kErrorHttp}, Case{"/cut", Downloader::kErrorNetwork}}) {
    Downloader downloader;
    Outcome outcome;
    watch(downloader, outcome);
    const std::string target = dir.path() + "target.bin";
    downloader.createDownloadFileTask(server.url(c.path), target, "t");
    ASSERT_TRUE(pumpUntil([&] { return outcome.done; })) << c.path;
    EXPECT_FALSE(outcome.success) << c.path;
    EXPECT_EQ(outcome.errorCode, c.errorCode) << c.path;
    EXPECT_FALSE(std::filesystem::exists(target)) << c.path;
    EXPECT_FALSE(std::filesystem::exists(target + ".part")) << c.path;
  }
}

// A disk that refuses the bytes, during the transfer or at its end, is a file error.
TEST(Downloader, a_download_the_disk_refuses_is_a_file_error_and_leaves_no_file) {
  TempDir dir;
  HttpTestServer server;
  // A body of 100 bytes can wait in a write buffer until the file is flushed or closed, while
  // 3000000 bytes reach the disk during the transfer. The two sizes so cover both moments at which
  // a write can fail.
  for (const size_t size : {size_t{100}, size_t{3000000}}) {
    server.server.Get("/file" + std::to_string(size), [size](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(size, 'f'), "application/octet-stream");
    });
  }
  server.start();
  for (const size_t size : {size_t{100}, size_t{3000000}}) {
    SCOPED_TRACE(size);
    const std::string target = dir.path() + "target.bin";
    // /dev/full opens normally and fails writes with "no space left". A link to it at the partial
    // file's name brings a full disk to the downloader without filling one.
    std::filesystem::create_symlink("/dev/full", target + ".part");
    Downloader downloader;
    Outcome outcome;
    watch(downloader, outcome);
    downloader.createDownloadFileTask(server.url("/file" + std::to_string(size)), target, "t");
    ASSERT_TRUE(pumpUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.errorCode, Downloader::kErrorFile);
    EXPECT_FALSE(std::filesystem::exists(target));
    // exists() would follow the link to /dev/full; is_symlink() looks at the link itself, which is
    // what has to be gone.
    EXPECT_FALSE(std::filesystem::is_symlink(target + ".part"));
  }
}

TEST(Downloader, a_destroyed_downloader_delivers_nothing_later) {
  TempDir dir;
  HttpTestServer server;
  server.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    response.set_content("x", "text/plain");
  });
  server.start();
  // Declared outside the block, so that a callback arriving after the downloader's end would still
  // write to a live variable and be noticed.
  bool called = false;
  {
    Downloader downloader;
    downloader.onFileTaskSuccess = [&](const DownloadTask&) { called = true; };
    downloader.onTaskError = [&](const DownloadTask&, int, int, const std::string&) { called = true; };
    downloader.createDownloadFileTask(server.url("/slow"), dir.path() + "slow.bin", "slow");
  }
  // Runs whatever was queued before or during the destruction; without this a late callback would
  // stay in the queue unseen.
  engine::MainThread::drain();
  EXPECT_FALSE(called);
}

TEST(Downloader, many_downloads_share_a_bounded_pool_and_each_completes) {
  TempDir dir;
  HttpTestServer server;
  // The handlers run on the server's threads at the same time, hence atomics.
  std::atomic<int> running{0};
  std::atomic<int> mostAtOnce{0};
  server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
    const int now = ++running;
    // Raises the maximum without a lock. With now = 3 and seen = 2 the exchange stores 3; if
    // another thread got there first, seen is reloaded and the loop ends once it is 3 or more.
    for (int seen = mostAtOnce; now > seen && !mostAtOnce.compare_exchange_weak(seen, now);) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    --running;
    response.set_content("x", "text/plain");
  });
  server.start();
  constexpr int kTasks = 12;
  Downloader downloader;
  // A plain int relies on the callbacks running in the thread that pumps the queue.
  int succeeded = 0;
  downloader.onFileTaskSuccess = [&](const DownloadTask&) { ++succeeded; };
  for (int i = 0; i < kTasks; ++i) {
    downloader.createDownloadFileTask(server.url("/slow"), dir.path() + std::to_string(i) + ".bin", "t");
  }
  ASSERT_TRUE(pumpUntil([&] { return succeeded == kTasks; }));
  // The upper limit tests something only while kTasks is larger than kMaxWorkers. The lower one
  // shows that downloads really overlap, which the 100 ms sleep in the handler gives them time to
  // do.
  EXPECT_LE(mostAtOnce, static_cast<int>(Downloader::kMaxWorkers));
  EXPECT_GE(mostAtOnce, 2);
}
