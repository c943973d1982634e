#include "scenes/gacha/GameShopTopScene.h"

engine::Scene* GameShopTopScene::createScene() { return createSceneWith<GameShopTopScene>(); }
