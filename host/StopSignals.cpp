#include "StopSignals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace stopsignals {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onSignal(int signal) { stopSignal = signal; }

}  // namespace

void install() {
  // SDL would turn them into a quit event that a headless run never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int received() { return stopSignal; }

}  // namespace stopsignals
