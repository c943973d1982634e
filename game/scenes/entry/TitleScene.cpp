#include "scenes/entry/TitleScene.h"

engine::Scene* TitleScene::createScene() { return createSceneWith<TitleScene>(); }
