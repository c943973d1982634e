#include "scenes/top/Top.h"

engine::Scene* Top::createScene() { return createSceneWith<Top>(); }
