/*
 * Carries a movie from its file name to the scene that follows it. A subclass calls nameMovie
 * first, since requestMovie and play use the names and paths it fills in. A finished download
 * arrives as an event that calls the subclass's setUpUi, and the end of playback reaches leave()
 * through the player's callback or an event.
 */
#include "scenes/entry/MoviePlayerScene.h"

#include "core/Manager.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/entry/FullScreenMovie.h"

// The listener's callbacks capture this, so it must not outlive the scene.
MoviePlayerScene::~MoviePlayerScene() { fullscreenmovie::removeListener(touchListener_); }

void MoviePlayerScene::onEnter() {
  Base::onEnter();
  if (touchListener_) touchListener_->setEnabled(true);
}

void MoviePlayerScene::onExit() {
  if (touchListener_) touchListener_->setEnabled(false);
  Base::onExit();
}

void MoviePlayerScene::nameMovie(const std::string& fileName) {
  movieName = fileName;
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  files.createDirectory(files.getWritablePath() + "resource/" + kMovieFolder);
  const std::vector<std::string> pieces = Manager::split(movieName, ".");
  // "opening.mp4" splits into "opening" and "mp4"; a name without a dot leaves both parts empty.
  movieBaseName = pieces.size() >= 2 ? pieces[pieces.size() - 2] : "";
  movieExtension = pieces.size() >= 2 ? pieces.back() : "";
  movieServerPath = kMovieFolder + movieName;
  moviePath = Manager::getPathServerSplashMovie(movieName);
}

void MoviePlayerScene::requestMovie() {
  DataServer::getInstance()->requestFile(movieBaseName, movieExtension, movieServerPath, kMovieFolder);
}

void MoviePlayerScene::play(bool swallowTouches) {
  // The listener doubles as the mark that playback has begun.
  if (isPlaying()) return;
  touchListener_ = fullscreenmovie::play(*this, moviePath, swallowTouches, [this] { leave(); },
                                         [this](const engine::Vec2& point) { return isControlAt(point); });
}

// Stopping the player after a completion reports again; the scene leaves once.
void MoviePlayerScene::leave() {
  if (hasLeft_) return;
  hasLeft_ = true;
  engine::log("onVideoFinished");
  Manager::gotoScene(sceneAfterMovie());
}

void MoviePlayerScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onVideoFinished") {
    leave();
  } else if (name == "onRequestResourceComplete") {
    setUpUi();
  } else {
    Base::eventFromView(std::move(name), sender);
  }
}
