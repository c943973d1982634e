// RequestIds: the id each request carries so that the server applies it once, however often
// it arrives. A request sent anew gets a new id; the same request sent again (the error
// popup's retry, the re-send after a token renewal) carries the id it had. Requests are told
// apart by address: a retry sends a sender's kept parameters, the last it was given.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace net {

class RequestIds {
 public:
  static constexpr const char* kHeader = "X-Request-Id";

  // The id for a request to the address: the one it had while re-sending, else a new one
  // (empty in the unlikely case that no random bytes can be had).
  std::string idFor(const std::string& address);
  // Runs send with every request it makes taken as sent again.
  void resend(const std::function<void()>& send);

 private:
  std::map<std::string, std::string> byAddress_;
  bool resending_ = false;
};

}  // namespace net
