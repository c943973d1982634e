#include "scenes/social/GamePresentListScene.h"

engine::Scene* GamePresentListScene::createScene() { return createSceneWith<GamePresentListScene>(); }
