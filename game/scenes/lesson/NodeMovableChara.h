// NodeMovableChara: a member icon of the position change that follows the finger and slides
// aside to make room; it knows which party slot it stands for.
#pragma once

#include "framework/BaseNode.h"

class NodeMovableChara : public BaseNode {
 public:
  static constexpr float kWidth = 100;
  static NodeMovableChara* createWithParent(BaseNode* parent, int userCharaId, int charaId, int type, int rare, int status);

  int userCharaId = 0;
  int charaId = 0;
  int type = 0;
  int rare = 0;
  int status = 0;
  int isGrabbed = 0;
  int slot = 0;
  bool isMoving = false;
  BaseNode* parentPanel = nullptr;

 private:
  void setUpUi();
};
