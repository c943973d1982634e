#include "scenes/gacha/GameGachaResultScene.h"

engine::Scene* GameGachaResultScene::createScene() { return createSceneWith<GameGachaResultScene>(); }
