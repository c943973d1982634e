#include "scenes/event/GameScoreEventTopScene.h"

engine::Scene* GameScoreEventTopScene::createScene() { return createSceneWith<GameScoreEventTopScene>(); }
