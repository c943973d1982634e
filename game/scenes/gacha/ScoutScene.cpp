#include "scenes/gacha/ScoutScene.h"

engine::Scene* ScoutScene::createScene() { return createSceneWith<ScoutScene>(); }
