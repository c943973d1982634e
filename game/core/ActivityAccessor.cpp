/*
 * Forwards calls to the host activity once it is known to have the method, and logs when it has
 * not. Calls with numeric or no answers are packed into a HostCommand and go through callHost; the
 * text query makes the same check but uses its own host function.
 */
#include "core/ActivityAccessor.h"

#include "core/HostActivity.h"
#include "engine/Log.h"

namespace {

constexpr int kNoAnswer = 0;

// Building a std::string from a null pointer is undefined, so null arguments become empty text.
std::string text(const char* value) { return value ? value : ""; }

bool hostHas(const char* method) {
  if (HostActivity::getInstance().hasMethod(method)) return true;
  engine::log("ActivityAccessor: false == methodInfo");
  return false;
}

// Fills the name, the first text and the number; the other fields stay empty or 0 for the caller
// to set.
HostCommand commandOf(const char* method, const char* name, const char* arg, int number = 0) {
  return {method, text(name), text(arg), "", "", number, 0, 0};
}

// The call of the host's method, or nothing when the host lacks it.
std::optional<int> callHost(const HostCommand& command) {
  if (!hostHas(command.method.c_str())) return std::nullopt;
  return HostActivity::getInstance().function(command);
}

}  // namespace

std::optional<std::string> ActivityAccessor::doStringFunction(const char* name, const char* arg) {
  if (!hostHas(HostActivity::kDoStringFunction)) return std::nullopt;
  return HostActivity::getInstance().stringFunction(text(name), text(arg));
}

void ActivityAccessor::doFunction(const char* name, const char* arg) {
  callHost(commandOf(HostActivity::kDoFunction, name, arg));
}

// The first argument travels in the command's usual text field, the other three in s2 to s4.
void ActivityAccessor::doFunctionWithArg(const char* name, const char* arg1, const char* arg2, const char* arg3,
                                         const char* arg4) {
  HostCommand command = commandOf(HostActivity::kDoFunctionWithArg, name, arg1);
  command.s2 = text(arg2);
  command.s3 = text(arg3);
  command.s4 = text(arg4);
  callHost(command);
}

int ActivityAccessor::doIntFunction(const char* name, const char* arg) {
  // A missing method and a host answer of 0 look the same to the caller.
  return callHost(commandOf(HostActivity::kDoIntFunction, name, arg)).value_or(kNoAnswer);
}

int ActivityAccessor::doIntFunctionInt(const char* name, int arg) {
  return callHost(commandOf(HostActivity::kDoIntFunctionInt, name, "", arg)).value_or(kNoAnswer);
}

void ActivityAccessor::doFunctionInt(const char* name, int arg) {
  callHost(commandOf(HostActivity::kDoFunctionInt, name, "", arg));
}
