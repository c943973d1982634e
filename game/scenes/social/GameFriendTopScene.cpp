#include "scenes/social/GameFriendTopScene.h"

engine::Scene* GameFriendTopScene::createScene() { return createSceneWith<GameFriendTopScene>(); }
