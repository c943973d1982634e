/*
 * Chooses between playing a local movie, downloading it first and skipping straight to the next
 * scene, leaving playback and the single exit to the base class.
 */
#include "scenes/entry/MovieScene.h"

#include "data/user/DataUser.h"
#include "engine/FileUtils.h"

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

void MovieScene::onEnter() {
  MoviePlayerScene::onEnter();
  const std::string name = DataUser::getInstance()->titleMovieName;
  if (name.empty()) {
    leave();
    return;
  }
  nameMovie(name);
  const engine::FileUtils& files = engine::FileUtils::getInstance();
  // An empty file counts as absent and is requested again; setUpUi then runs when the download
  // completes.
  if (files.isFileExist(moviePath) && files.getFileSize(moviePath) > 0) {
    setUpUi();
  } else {
    requestMovie();
  }
}

void MovieScene::setUpUi() { play(true); }

int MovieScene::sceneAfterMovie() const { return DataUser::getInstance()->sceneAfterMovie; }
