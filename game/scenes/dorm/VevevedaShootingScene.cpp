#include "scenes/dorm/VevevedaShootingScene.h"

engine::Scene* VevevedaShootingScene::createScene() { return createSceneWith<VevevedaShootingScene>(); }
