// NodeGameLessonMemberList: the shell of the browsing list (mode 6); the list inside reports
// straight to the scene.
#pragma once

#include "framework/BaseNode.h"

class NodeGameLessonCharaList;

class NodeGameLessonMemberList : public BaseNode {
 public:
  static NodeGameLessonMemberList* createWithParent(Base* scene);
  void onEnter() override;
  void onCharaFavorite(bool favorite, int userCharaId) override;

  NodeGameLessonCharaList* list = nullptr;

 private:
  bool isSetUp_ = false;
};
