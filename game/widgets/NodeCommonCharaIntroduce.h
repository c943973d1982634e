// The character introduction shown while resources download: eight full-screen pages that
// slide with two arrows and advance by themselves every ten seconds. It blocks every touch
// below it.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/BaseNode.h"

class NodeCommonCharaIntroduce : public BaseNode {
 public:
  static NodeCommonCharaIntroduce* createWithParent(Base* scene, int startPage);
  void onEnter() override;
  void update(float dt) override;

  void onLeft(engine::Ref* sender);
  void onRight(engine::Ref* sender);
  void setImgPosition(bool animate, bool fromRight);

  int getCurrentPage() const { return currentPage; }
  bool getIsSliding() const { return isSliding; }

  static constexpr int kPageCount = 8;
  static constexpr int kArrowsTag = 3;

 private:
  friend class BaseNode;
  NodeCommonCharaIntroduce() = default;
  void initValues();
  void setUpUi();
  void addPage(int number, engine::Node* layer);

  int startPage = 0;
  int pageCount = kPageCount;
  int currentPage = 0;
  bool isSliding = false;
  int64_t lastPageTime = 0;
  std::vector<engine::Node*> pages;
  bool isBuilt = false;
};
