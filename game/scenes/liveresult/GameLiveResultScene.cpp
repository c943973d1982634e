#include "scenes/liveresult/GameLiveResultScene.h"

engine::Scene* GameLiveResultScene::createScene() { return createSceneWith<GameLiveResultScene>(); }
