// Stopping the game in the middle of a write, as a crash or the system would.
#pragma once

#include <chrono>
#include <functional>
#include <string>

// Runs work in a child process and kills it with SIGKILL a moment after the store's journal
// appears (the work has begun writing). True when the kill stopped it.
bool killedWhileWriting(const std::function<void()>& work, const std::string& journal, std::chrono::milliseconds after);
