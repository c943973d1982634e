#include "scenes/story/DebugStoryScene.h"

engine::Scene* DebugStoryScene::createScene() { return createSceneWith<DebugStoryScene>(); }
