#include "scenes/gacha/GameGachaTopScene.h"

engine::Scene* GameGachaTopScene::createScene() { return createSceneWith<GameGachaTopScene>(); }
