#include "scenes/event/GameTeamScoreEventTopScene.h"

engine::Scene* GameTeamScoreEventTopScene::createScene() { return createSceneWith<GameTeamScoreEventTopScene>(); }
