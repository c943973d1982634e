#include "scenes/story/GameStoryTopScene.h"

engine::Scene* GameStoryTopScene::createScene() { return createSceneWith<GameStoryTopScene>(); }
