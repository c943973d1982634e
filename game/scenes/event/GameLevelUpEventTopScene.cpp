#include "scenes/event/GameLevelUpEventTopScene.h"

engine::Scene* GameLevelUpEventTopScene::createScene() { return createSceneWith<GameLevelUpEventTopScene>(); }
