#include "scenes/entry/MovieScene.h"

engine::Scene* MovieScene::createScene() { return createSceneWith<MovieScene>(); }
