#include "scenes/social/GameMissionTopScene.h"

engine::Scene* GameMissionTopScene::createScene() { return createSceneWith<GameMissionTopScene>(); }
