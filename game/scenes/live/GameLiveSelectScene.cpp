#include "scenes/live/GameLiveSelectScene.h"

engine::Scene* GameLiveSelectScene::createScene() { return createSceneWith<GameLiveSelectScene>(); }
