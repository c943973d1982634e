/*
 * Carries requests from the calling thread to one worker thread and their answers to the main
 * thread. send checks the address, wraps the request in a heap Transfer and queues it under the
 * mutex; run takes the queue over, drives the transfers through one curl multi handle and passes
 * each ended one to finish. The Transfer has one owner at a time: send until it is queued, the
 * worker afterwards. Refused and finished requests both report through MainThread::post.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include "engine/MainThread.h"
#include "engine/PendingWork.h"

namespace engine {
namespace {

void ensureCurl() {
  // isPermittedUrl may run before any client exists, so both paths come through here; call_once
  // makes a second thread wait until the set-up is done.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isLoopbackHost(const std::string& host) {
  // The comparison is exact, so other 127.x.x.x addresses do not count. curl's URL parser gives an
  // IPv6 host in its brackets.
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// Past the request's own time-outs, so that a headless frame waits for curl's verdict.
constexpr auto kVerdictGrace = std::chrono::seconds(5);

// Deleted once its completion is posted, which ends the ticket.
struct Transfer {
  HttpRequest request;
  HttpResponse response;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
  PendingWork::Ticket ticket;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  // Checked before appending, so the body never grows past the limit: with a limit of 10 and 8
  // bytes held, a piece of 4 is refused whole.
  if (transfer->response.data.size() + size * count > transfer->request.maxResponseBytes) {
    transfer->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer->response.data.append(data, size * count);
  return size * count;
}

void finish(Transfer* transfer, CURLcode result, CURL* easy) {
  HttpResponse& response = transfer->response;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
  char* answered = nullptr;
  curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &answered);
  // Copied into a string because the text belongs to the easy handle.
  response.url = answered ? answered : transfer->request.url;
  response.succeed = result == CURLE_OK;
  // Comes first because curl reports only a write error here, which would hide the real cause; the
  // partial body is dropped.
  if (transfer->tooLarge) {
    response.data.clear();
    response.errorBuffer = "answer larger than " + std::to_string(transfer->request.maxResponseBytes) + " bytes";
  } else if (!response.succeed) {
    // curl leaves the buffer empty when it has no detail to give, and the general text for the
    // code stands in.
    response.errorBuffer = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
  }
  curl_slist_free_all(transfer->headers);
  // Callback and response are moved into the closure, which therefore needs nothing from the
  // Transfer deleted below.
  MainThread::post([callback = std::move(transfer->request.callback), response = std::move(response)] {
    if (callback) callback(response);
  });
  delete transfer;
}

}  // namespace

bool isPermittedUrl(const std::string& url) {
  ensureCurl();
  CURLU* handle = curl_url();
  bool permitted = false;
  // Without flags curl guesses no scheme, so "host/path" fails to parse and is refused.
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      const std::string s = scheme;
      permitted = s == "https" || (s == "http" && isLoopbackHost(host));
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(handle);
  return permitted;
}

struct HttpClient::Worker {
  std::mutex mutex;
  std::deque<Transfer*> incoming;
  CURLM* multi = nullptr;
  std::thread thread;
};

HttpClient& HttpClient::getInstance() {
  static HttpClient* instance = new HttpClient();
  return *instance;
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {
  ensureCurl();
  // The handle must exist before the thread starts, since run uses it at once.
  worker_->multi = curl_multi_init();
  worker_->thread = std::thread([this] { run(); });
}

void HttpClient::send(HttpRequest request) {
  // With the default time-outs this is 30 + 60 + 5 = 95 seconds, against curl's own limit of 90.
  // It is computed before the request is moved away.
  const auto limit = request.connectTimeout + request.readTimeout + kVerdictGrace;
  auto* transfer = new Transfer{std::move(request), {}, nullptr, {}, false, PendingWork::Ticket(limit)};
  if (!isPermittedUrl(transfer->request.url)) {
    transfer->response.errorBuffer = "address refused";
    transfer->response.url = transfer->request.url;
    // Posted like a finished transfer, so the callback does not run inside send.
    MainThread::post([callback = std::move(transfer->request.callback), response = transfer->response] {
      if (callback) callback(response);
    });
    delete transfer;
    return;
  }
  {
    const std::lock_guard lock(worker_->mutex);
    // From here the worker owns the transfer and may finish it at any moment, so send must not
    // touch it again.
    worker_->incoming.push_back(transfer);
  }
  // Without this a new request could sit in the queue until the worker's poll runs out, up to a
  // second. It is the one multi call made here from outside the worker, and curl allows it from
  // any thread.
  curl_multi_wakeup(worker_->multi);
}

namespace {

CURL* makeEasy(Transfer* transfer) {
  CURL* easy = curl_easy_init();
  const HttpRequest& request = transfer->request;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  // Lets run find the Transfer again from the handle in curl's message.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
  // Keeps curl from using signals for time-outs, which does not suit a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
  // curl counts this limit from the start, connecting included, hence the sum.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                   static_cast<long>((request.connectTimeout + request.readTimeout).count()));
  for (const auto& line : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
  }
  if (request.type == HttpRequest::Type::Post) {
    // Without it curl labels the body as a form.
    transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/json");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // An explicit size lets the body hold NUL bytes; curl does not copy the body but reads it from
    // the request inside the Transfer.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  return easy;
}

}  // namespace

void HttpClient::run() {
  Worker& w = *worker_;
  for (;;) {
    std::deque<Transfer*> fresh;
    {
      const std::lock_guard lock(w.mutex);
      // Taking the whole queue at once keeps the lock short; the handles are made after it is
      // released.
      fresh.swap(w.incoming);
    }
    for (Transfer* transfer : fresh) {
      curl_multi_add_handle(w.multi, makeEasy(transfer));
    }
    int running = 0;
    curl_multi_perform(w.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(w.multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
      curl_multi_remove_handle(w.multi, easy);
      finish(transfer, message->data.result, easy);
      curl_easy_cleanup(easy);
    }
    // Sleeps until a socket is ready, send wakes it or a second passes, so the loop does not spin
    // while idle.
    curl_multi_poll(w.multi, nullptr, 0, 1000, nullptr);
  }
}

}  // namespace engine
