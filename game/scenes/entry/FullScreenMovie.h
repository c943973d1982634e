// A movie over the whole screen, its aspect kept, started at once: any report but "playing"
// (paused, stopped, completed) calls ended. A touch listener of the highest priority claims
// every touch and stops it, but for a touch that lands where passes says (a control of the
// scene's own, which then takes it); the scene keeps the listener and removes it when it goes.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Base;

namespace engine {
class EventListenerTouchOneByOne;
struct Vec2;
}

namespace fullscreenmovie {

std::shared_ptr<engine::EventListenerTouchOneByOne> play(Base& scene, const std::string& path, bool swallowTouches,
                                                         std::function<void()> ended,
                                                         std::function<bool(const engine::Vec2&)> passes = {});
void removeListener(const std::shared_ptr<engine::EventListenerTouchOneByOne>& listener);

}  // namespace fullscreenmovie
