// A headless frame waits for the work it is owed, so the frame that handles an answer, a
// download or a worker's result is the one after it was asked for, however slow the machine.
#include <gtest/gtest.h>

#include "HttpTestServer.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Downloader.h"
#include "engine/HttpClient.h"
#include "engine/PendingWork.h"
#include "engine/WorkerThread.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

// Long enough that nothing can be finished by the time the first frame begins, so a frame that did
// not wait would miss it.
constexpr auto kSlowAnswer = std::chrono::milliseconds(300);

class PendingWorkFrames : public EngineFixture {
 protected:
  PendingWorkFrames() {
    // The route is in place before the server starts, so no request can arrive and find it absent.
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
      std::this_thread::sleep_for(kSlowAnswer);
      response.set_content("late but here", "text/plain");
    });
    server.start();
    runScene();
  }
  HttpTestServer server;
};

}  // namespace

TEST_F(PendingWorkFrames, a_slow_answer_a_slow_download_and_a_slow_job_are_handled_on_the_next_frame) {
  std::string answer;
  engine::HttpRequest request;
  request.type = engine::HttpRequest::Type::Get;
  request.url = server.url("/slow");
  request.callback = [&](const engine::HttpResponse& response) { answer = response.data; };
  engine::HttpClient::getInstance().send(std::move(request));

  TempDir dir;
  // Declared after the directory and therefore destroyed before it, so the downloader does not
  // outlive the folder it writes to.
  engine::Downloader downloader;
  bool downloaded = false;
  downloader.onFileTaskSuccess = [&](const engine::DownloadTask&) { downloaded = true; };
  downloader.createDownloadFileTask(server.url("/slow"), dir.path() + "file", "file");

  engine::WorkerThread worker;
  bool worked = false;
  // The first function is the slow job and the second reports that it is done; the flag is read
  // right after the frame.
  worker.run([] { std::this_thread::sleep_for(kSlowAnswer); }, [&] { worked = true; });

  // Proves that work is still open when the frame starts, so what follows cannot succeed merely
  // because everything had already finished.
  EXPECT_GT(engine::PendingWork::outstanding(), 0);
  // A single frame has to sit out all three waits of 300 ms and run their callbacks, since the
  // results are checked with no further step.
  backend.stepFrames(1);
  EXPECT_EQ(answer, "late but here");
  EXPECT_TRUE(downloaded);
  EXPECT_TRUE(worked);
  EXPECT_EQ(engine::PendingWork::outstanding(), 0);
}

TEST_F(PendingWorkFrames, work_past_its_own_limit_no_longer_holds_the_frames) {
  // The ticket lives to the end of the test, so its work stays open throughout. After the 60 ms
  // sleep its limit of 50 ms has passed: it still counts as outstanding, yet the three frames must
  // not wait for it.
  const engine::PendingWork::Ticket stuck(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  backend.stepFrames(3);
  EXPECT_EQ(engine::PendingWork::outstanding(), 1) << "it is still owed, but the frames went on";
}

TEST_F(PendingWorkFrames, a_request_that_times_out_is_handled_as_a_failure_once_its_time_out_has_passed) {
  bool failed = false;
  engine::HttpRequest request;
  request.type = engine::HttpRequest::Type::Get;
  request.url = server.url("/slow");
  request.connectTimeout = std::chrono::milliseconds(30);
  // A tenth of the 300 ms the server takes, so the answer cannot arrive in time.
  request.readTimeout = std::chrono::milliseconds(30);
  // The flag starts as false, so finding it true shows both that the callback ran and that it was
  // told of a failure.
  request.callback = [&](const engine::HttpResponse& response) { failed = !response.succeed; };
  engine::HttpClient::getInstance().send(std::move(request));
  backend.stepFrames(1);
  EXPECT_TRUE(failed) << "curl's verdict, not the frame's impatience";
}
