#include "scenes/story/GameStoryScene.h"

engine::Scene* GameStoryScene::createScene() { return createSceneWith<GameStoryScene>(); }
