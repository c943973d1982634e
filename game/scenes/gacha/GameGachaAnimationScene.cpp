#include "scenes/gacha/GameGachaAnimationScene.h"

engine::Scene* GameGachaAnimationScene::createScene() { return createSceneWith<GameGachaAnimationScene>(); }
