#include "scenes/dorm/HakoniwaDormScene.h"

engine::Scene* HakoniwaDormScene::createScene() { return createSceneWith<HakoniwaDormScene>(); }
