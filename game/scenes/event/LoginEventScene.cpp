#include "scenes/event/LoginEventScene.h"

engine::Scene* LoginEventScene::createScene() { return createSceneWith<LoginEventScene>(); }
