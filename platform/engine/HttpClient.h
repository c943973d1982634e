// Asynchronous HTTP requests on libcurl. One worker thread drives every transfer; each
// request's completion runs exactly once on the main thread (through MainThread).
// TLS peers and host names are always verified; plain http is refused except on loopback.
// Time-outs belong to the request that sets them and never to the client. An answer longer
// than its request allows is cut off and fails, so a hostile server cannot fill the memory.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse {
  bool succeed = false;       // the transfer finished (any HTTP code)
  long responseCode = 0;      // 0 when nothing was received
  std::string data;           // the body bytes
  std::string errorBuffer;    // transport error text when !succeed
  std::string url;            // the address that answered (redirects are not followed)
};

struct HttpRequest {
  enum class Type { Get, Post };
  // Answers are small JSON texts; files come through the downloader instead.
  static constexpr size_t kMaxResponseBytes = 4u << 20;
  Type type = Type::Post;
  std::string url;
  std::vector<std::string> headers;  // whole header lines ("Name: value")
  std::string body;
  std::chrono::milliseconds connectTimeout{30000};
  // Limit on the whole exchange after the connection is made.
  std::chrono::milliseconds readTimeout{60000};
  size_t maxResponseBytes = kMaxResponseBytes;
  std::function<void(const HttpResponse&)> callback;
};

// True for https, and for http only when the host is a loopback address.
bool isPermittedUrl(const std::string& url);

class HttpClient {
 public:
  // Made on first use and never destroyed: its worker may still be finishing a transfer
  // when the process exits.
  static HttpClient& getInstance();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Safe from any thread. A refused address completes with succeed == false.
  void send(HttpRequest request);

 private:
  HttpClient();
  [[noreturn]] void run();
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
