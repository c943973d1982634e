#include "scenes/story/MemorialStoryScene.h"

engine::Scene* MemorialStoryScene::createScene() { return createSceneWith<MemorialStoryScene>(); }
