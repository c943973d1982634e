#include "scenes/event/GameExchangeEventTopScene.h"

engine::Scene* GameExchangeEventTopScene::createScene() { return createSceneWith<GameExchangeEventTopScene>(); }
