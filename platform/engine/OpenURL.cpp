/*
 * Checks an address against the permitted schemes, then passes it to the installed function.
 * openURL tests the address first and the opener second, so a bad address is logged as refused
 * even when nothing is installed. The opener is shared state without a lock.
 */
#include "engine/OpenURL.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace engine {
namespace {

URLOpener& opener() {
  static URLOpener installed;
  return installed;
}

std::string lowerScheme(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return std::string();
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

}  // namespace

void setURLOpener(URLOpener installed) { opener() = std::move(installed); }

bool isOpenableURL(const std::string& url) {
  // Refused anywhere in the address; a NUL would end the string early for a C interface.
  if (url.find_first_of("\r\n\t") != std::string::npos || url.find('\0') != std::string::npos) return false;
  const std::string scheme = lowerScheme(url);
  // "mailto:" is 7 characters, so something must follow it.
  if (scheme == "mailto") return url.size() > 7;
  return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
         url.size() > scheme.size() + 3;
}

bool openURL(const std::string& url) {
  if (!isOpenableURL(url)) {
    logWarning("refused to open an address that is not http, https or mailto");
    return false;
  }
  if (!opener()) {
    logWarning("no URL opener installed");
    return false;
  }
  return opener()(url);
}

}  // namespace engine
