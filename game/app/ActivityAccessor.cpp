/*
 * Passes a named query to the host activity once the host is known to have the method, with null
 * arguments turned into empty strings.
 */
#include "app/ActivityAccessor.h"

#include "app/HostActivity.h"
#include "engine/Log.h"

std::optional<std::string> ActivityAccessor::doStringFunction(const char* name, const char* arg) {
  const HostActivity& host = HostActivity::getInstance();
  if (!host.hasMethod(HostActivity::kDoStringFunction)) {
    engine::log("ActivityAccessor: false == methodInfo");
    return std::nullopt;
  }
  return host.stringFunction(name ? name : "", arg ? arg : "");
}
