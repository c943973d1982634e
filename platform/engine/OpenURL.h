// Opening a web address outside the game (the system browser or mail program). A backend
// installs the opener; without one the request is only logged. Only http, https and
// mailto addresses are handed on: an address can come from a server answer, and other
// schemes (file, custom handlers) could reach local files or programs.
#pragma once

#include <functional>
#include <string>

namespace engine {

using URLOpener = std::function<bool(const std::string& url)>;

void setURLOpener(URLOpener opener);
// False when the address is refused or nothing could open it.
bool openURL(const std::string& url);
bool isOpenableURL(const std::string& url);

}  // namespace engine
