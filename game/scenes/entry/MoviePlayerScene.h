// MoviePlayerScene: the part the title movie and the debug menu share. It names the movie
// file (kept in the large-character folder, fetched from the server there), plays it over
// the whole screen once it is on the device, and leaves once when it ends.
#pragma once

#include <memory>
#include <string>

#include "framework/Base.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class MoviePlayerScene : public Base {
 public:
  ~MoviePlayerScene() override;
  // A scene pushed over this one takes the touches until it pops.
  void onEnter() override;
  void onExit() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  // Starts the movie once it is on the device; a repeated download completion starts no
  // second player.
  virtual void setUpUi() = 0;

  std::string movieName;
  std::string moviePath;
  std::string movieBaseName;
  std::string movieExtension;
  std::string movieServerPath;

 protected:
  static constexpr const char* kMovieFolder = "image/chara/large/";

  // Sets the movie's names and paths from its file name and makes its folder.
  void nameMovie(const std::string& fileName);
  void requestMovie();
  bool isPlaying() const { return touchListener_ != nullptr; }
  void play(bool swallowTouches);
  void leave();
  virtual int sceneAfterMovie() const = 0;
  // A touch there goes to the scene's own control and leaves the movie playing.
  virtual bool isControlAt(const engine::Vec2&) const { return false; }

 private:
  std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
  bool hasLeft_ = false;
};
