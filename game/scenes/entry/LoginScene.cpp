#include "scenes/entry/LoginScene.h"

engine::Scene* LoginScene::createScene() { return createSceneWith<LoginScene>(); }
