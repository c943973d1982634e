#include "scenes/live/GameLiveScene.h"

engine::Scene* GameLiveScene::createScene() { return createSceneWith<GameLiveScene>(); }
