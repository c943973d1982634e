/*
 * Sends requests through the shared HTTP client to a local server and checks what comes back. A
 * helper sends a request and pumps the main-thread queue until its callback has run; the test with
 * many requests sets its own callbacks and pumps once for them all. The results separate two
 * things: succeed says whether an answer arrived whole, and responseCode says what the server
 * thought of the request. Limits on size, time and permitted addresses show up as succeed being
 * false, delivered through the same callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "HttpTestServer.h"
#include "engine/HttpClient.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// Takes the request by value and replaces its callback, so a caller can keep its own copy, change
// the URL and send it again. An empty result means that no callback came in time, which is
// different from a response that reports failure.
std::optional<HttpResponse> sendAndWait(HttpRequest request) {
  std::optional<HttpResponse> result;
  bool onMain = false;
  request.callback = [&](const HttpResponse& response) {
    // Noted inside the callback, because the thread it runs on can be known only there.
    onMain = engine::MainThread::isMainThread();
    result = response;
  };
  HttpClient::getInstance().send(std::move(request));
  if (!pumpUntil([&] { return result.has_value(); })) return std::nullopt;
  EXPECT_TRUE(onMain);
  return result;
}

}  // namespace

TEST(HttpClient, post_carries_body_and_header_lines_and_completes_on_the_main_thread) {
  HttpTestServer server;
  std::string seenBody, seenHeader, seenType;
  server.server.Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
    seenBody = request.body;
    seenHeader = request.get_header_value("AuthorizationOAuth");
    response.set_content("{\"status\":\"OK\"}", "application/json");
  });
  server.start();
  // The type is left at its default; that the Post route answers shows the default to be a POST.
  HttpRequest request;
  request.url = server.url("/echo");
  request.headers = {"AuthorizationOAuth: oauth_consumer_key=\"k\",oauth_token=\"t\""};
  // The explicit length keeps the zero byte in the middle, where a plain literal would end. The
  // text takes 16 bytes, three of them for the one non-ASCII character, and the 17th is the
  // literal's own closing zero, so the body must be sent by length.
  request.body = std::string("{\"a\":\"\xe3\x81\x82\"}\0tail", 17);
  const auto response = sendAndWait(request);
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->succeed);
  EXPECT_EQ(response->responseCode, 200);
  EXPECT_EQ(response->data, "{\"status\":\"OK\"}");
  EXPECT_EQ(seenBody, request.body);
  EXPECT_EQ(seenHeader, "oauth_consumer_key=\"k\",oauth_token=\"t\"");
}

TEST(HttpClient, http_errors_and_dropped_connections_are_reported_not_hidden) {
  HttpTestServer server;
  server.server.Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
  server.server.Get("/drop", [](const httplib::Request&, httplib::Response& response) {
    // The header announces 100 bytes and the provider then gives up before sending one, so the
    // connection ends with the body missing.
    response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
  });
  server.start();
  HttpRequest request;
  request.type = HttpRequest::Type::Get;
  request.url = server.url("/missing");
  auto response = sendAndWait(request);
  ASSERT_TRUE(response);
  // A status of 500 is still a complete answer, so the transfer succeeded and the caller has to
  // look at the code.
  EXPECT_TRUE(response->succeed);
  EXPECT_EQ(response->responseCode, 500);

  request.url = server.url("/drop");
  response = sendAndWait(request);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->succeed);
  EXPECT_FALSE(response->errorBuffer.empty());
}

TEST(HttpClient, an_answer_past_its_size_cap_fails_instead_of_filling_the_memory) {
  HttpTestServer server;
  // The query chooses the size of the answer, so one route serves both sides of the limit.
  server.server.Get("/big", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(std::string(std::stoul(request.get_param_value("n")), 'b'), "text/plain");
  });
  server.start();
  HttpRequest request;
  request.type = HttpRequest::Type::Get;
  request.url = server.url("/big?n=" + std::to_string(HttpRequest::kMaxResponseBytes));
  auto response = sendAndWait(request);
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->succeed);
  EXPECT_EQ(response->data.size(), HttpRequest::kMaxResponseBytes);

  // The cap itself is allowed and one byte more is not. The failed response holds no partial data.
  request.url = server.url("/big?n=" + std::to_string(HttpRequest::kMaxResponseBytes + 1));
  response = sendAndWait(request);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->succeed);
  EXPECT_TRUE(response->data.empty());
  EXPECT_NE(response->errorBuffer.find("larger"), std::string::npos);
}

TEST(HttpClient, a_short_time_out_applies_to_its_own_request_only) {
  HttpTestServer server;
  server.server.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    // Well beyond the 200 ms of the hurried request and within the default time-outs of the
    // patient one.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    response.set_content("late", "text/plain");
  });
  server.start();
  HttpRequest hurried;
  hurried.type = HttpRequest::Type::Get;
  hurried.url = server.url("/slow");
  hurried.connectTimeout = std::chrono::milliseconds(200);
  hurried.readTimeout = std::chrono::milliseconds(200);
  auto response = sendAndWait(hurried);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->succeed);

  // Sent second, so it would also fail if the short time-outs had stayed behind in the shared
  // client.
  HttpRequest patient;
  patient.type = HttpRequest::Type::Get;
  patient.url = server.url("/slow");
  response = sendAndWait(patient);
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->succeed);
  EXPECT_EQ(response->data, "late");
}

TEST(HttpClient, many_requests_in_flight_each_complete_once) {
  HttpTestServer server;
  server.server.Get("/n", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.get_param_value("i"), "text/plain");
  });
  server.start();
  constexpr int kRequests = 40;
  std::vector<int> completions(kRequests, 0);
  std::atomic<int> mismatches{0};
  for (int i = 0; i < kRequests; ++i) {
    HttpRequest request;
    request.type = HttpRequest::Type::Get;
    request.url = server.url("/n?i=" + std::to_string(i));
    // The index is captured by value because the loop variable changes and ends before the
    // callbacks run; the counters are captured by reference and outlive the wait.
    request.callback = [&, i](const HttpResponse& response) {
      ++completions[i];
      if (response.data != std::to_string(i)) ++mismatches;
    };
    HttpClient::getInstance().send(std::move(request));
  }
  ASSERT_TRUE(pumpUntil([&] {
    int total = 0;
    for (int count : completions) total += count;
    // With "at least", a request completed twice does not keep the wait from ending; the check of
    // each count below then shows it.
    return total >= kRequests;
  }));
  for (int count : completions) EXPECT_EQ(count, 1);
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(HttpClient, plain_http_is_refused_off_loopback) {
  struct Case {
    const char* url;
    bool permitted;
  };
  // Encrypted addresses may go to other hosts, plain http only to this machine, and other schemes
  // nowhere, loopback included. The last row begins like the loopback address but is another host,
  // so the host has to be compared whole.
  const Case cases[] = {
      {"https://example.com/api", true},       {"http://127.0.0.1:8080/x", true},
      {"http://localhost/x", true},            {"http://example.com/api", false},
      {"ftp://127.0.0.1/x", false},            {"not a url", false},
      {"http://127.0.0.1.example.com/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::isPermittedUrl(c.url), c.permitted) << c.url;

  // The client applies the same rule when sending, and a refused request still gets its callback,
  // with succeed false.
  HttpRequest request;
  request.url = "http://example.com/api";
  const auto response = sendAndWait(request);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->succeed);
}
