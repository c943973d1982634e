#include "scenes/entry/TutorialScene.h"

engine::Scene* TutorialScene::createScene() { return createSceneWith<TutorialScene>(); }
