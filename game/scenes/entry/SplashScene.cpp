#include "scenes/entry/SplashScene.h"

engine::Scene* SplashScene::createScene() { return createSceneWith<SplashScene>(); }
