#include "scenes/entry/MovieScene.h"

#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/entry/FullScreenMovie.h"

namespace {
constexpr const char* kMovieFolder = "image/chara/large/";
}  // namespace

engine::Scene* MovieScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(create());
  return scene;
}

MovieScene* MovieScene::create() {
  auto* scene = new MovieScene();
  scene->init();
  scene->autorelease();
  return scene;
}

MovieScene::~MovieScene() { fullscreenmovie::removeListener(touchListener_); }

void MovieScene::onEnter() {
  Base::onEnter();
  movieName = DataUser::getInstance()->titleMovieName;
  if (movieName.empty()) {
    leave();
    return;
  }
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  files.createDirectory(files.getWritablePath() + "resource/" + kMovieFolder);
  const std::vector<std::string> pieces = Manager::split(movieName, ".");
  movieBaseName = pieces.size() >= 2 ? pieces[pieces.size() - 2] : "";
  movieExtension = pieces.size() >= 2 ? pieces.back() : "";
  movieServerPath = kMovieFolder + movieName;
  moviePath = Manager::getPathServerSplashMovie(movieName);
  if (files.isFileExist(moviePath) && files.getFileSize(moviePath) > 0) {
    setUpUi();
  } else {
    DataServer::getInstance()->requestFile(movieBaseName, movieExtension, movieServerPath, kMovieFolder);
  }
}

void MovieScene::setUpUi() {
  // A repeated download completion starts no second player.
  if (touchListener_) return;
  touchListener_ = fullscreenmovie::play(*this, moviePath, true, [this] { leave(); });
}

// Stopping the player after a completion reports again; the scene leaves once.
void MovieScene::leave() {
  if (hasLeft_) return;
  hasLeft_ = true;
  engine::log("onVideoFinished");
  Manager::gotoScene(DataUser::getInstance()->sceneAfterMovie);
}

void MovieScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onVideoFinished") {
    leave();
  } else if (name == "onRequestResourceComplete") {
    setUpUi();
  } else {
    Base::eventFromView(std::move(name), sender);
  }
}
