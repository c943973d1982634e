// Work off the main thread whose completion the main thread will handle: a request, a download,
// a worker's job. Each holds a ticket from when it starts until its completion is posted.
// A headless run waits for the tickets before each frame, each no longer than its own limit, so
// the frame that handles an answer is the same however fast or loaded the machine is. A window
// keeps real time and never waits.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class PendingWork {
 public:
  using Duration = std::chrono::steady_clock::duration;

  // Held by the work; ends when destroyed, moved-from tickets hold nothing.
  class Ticket {
   public:
    Ticket() = default;
    explicit Ticket(Duration limit);
    ~Ticket() { end(); }
    Ticket(Ticket&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Ticket& operator=(Ticket&& other) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    // The work moved on (bytes arrived): its limit counts again from now.
    void renew(Duration limit);
    // After the completion is posted.
    void end();

   private:
    uint64_t id_ = 0;
  };

  // Blocks until no ticket is held, or every one still held is past its limit.
  static void waitForAll();
  // Whether frames wait for the work they are owed: a headless run's do, a window's never.
  static void setFramesWait(bool wait);
  static bool framesWait();
  static int outstanding();
};

}  // namespace engine
