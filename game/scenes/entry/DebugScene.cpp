#include "scenes/entry/DebugScene.h"

engine::Scene* DebugScene::createScene() { return createSceneWith<DebugScene>(); }
