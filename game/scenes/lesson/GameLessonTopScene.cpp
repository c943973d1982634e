#include "scenes/lesson/GameLessonTopScene.h"

engine::Scene* GameLessonTopScene::createScene() { return createSceneWith<GameLessonTopScene>(); }
