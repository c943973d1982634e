#include "scenes/entry/ResourceManageScene.h"

engine::Scene* ResourceManageScene::createScene() { return createSceneWith<ResourceManageScene>(); }
