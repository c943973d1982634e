// A touch (or mouse press) in design coordinates, and the events that carry touches.
#pragma once

#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Touch {
 public:
  Touch(int id, Vec2 location, double timestamp = 0) { restart(id, location, timestamp); }
  // Reuses the object for a new touch.
  void restart(int id, Vec2 location, double timestamp) {
    id_ = id;
    start_ = previous_ = location_ = location;
    timestamp_ = timestamp;
  }
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  // When the input event of the latest change happened (engine::Clock::steady seconds), which
  // may lie before the frame that handles it.
  double getTimestamp() const { return timestamp_; }
  void moveTo(Vec2 location, double timestamp) {
    previous_ = location_;
    location_ = location;
    timestamp_ = timestamp;
  }

 private:
  int id_ = 0;
  Vec2 start_;
  Vec2 previous_;
  Vec2 location_;
  double timestamp_ = 0;
};

class Event {
 public:
  virtual ~Event() = default;
  // A listener stops the event from reaching later listeners.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

class EventCustom : public Event {
 public:
  EventCustom(std::string name, void* userData) : name_(std::move(name)), userData_(userData) {}
  const std::string& getEventName() const { return name_; }
  void* getUserData() const { return userData_; }

 private:
  std::string name_;
  void* userData_;
};

enum class KeyCode { Unknown, Back, Escape, Enter, Backspace, Space, Left, Right, Up, Down, Other };

}  // namespace engine
