#include "scenes/pvp/PvpTopScene.h"

engine::Scene* PvpTopScene::createScene() { return createSceneWith<PvpTopScene>(); }
