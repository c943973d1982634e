#include "scenes/social/GamePanelMissionTopScene.h"

engine::Scene* GamePanelMissionTopScene::createScene() { return createSceneWith<GamePanelMissionTopScene>(); }
