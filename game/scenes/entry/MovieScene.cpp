#include "scenes/entry/MovieScene.h"

#include "app/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/VideoPlayer.h"
#include "net/DataServer.h"

namespace {
constexpr const char* kMovieFolder = "image/chara/large/";
constexpr int kClaimEveryTouch = -1;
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

MovieScene::~MovieScene() {
  if (touchListener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
}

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
  auto* player = engine::VideoPlayer::create();
  player->setContentSize(visibleSize);
  player->setPosition(visibleOrigin + engine::Vec2(visibleSize.width / 2, visibleSize.height / 2));
  player->setKeepAspectRatioEnabled(true);
  addChild(player);
  player->addEventListener([this](engine::Ref*, engine::VideoPlayer::EventType event) {
    if (event != engine::VideoPlayer::EventType::PLAYING) leave();
  });
  player->setFileName(moviePath);
  player->play();

  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [player](engine::Touch*, engine::Event*) {
    player->stop();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(touchListener_,
                                                                                          kClaimEveryTouch);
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
