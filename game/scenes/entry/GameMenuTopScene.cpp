#include "scenes/entry/GameMenuTopScene.h"

engine::Scene* GameMenuTopScene::createScene() { return createSceneWith<GameMenuTopScene>(); }
