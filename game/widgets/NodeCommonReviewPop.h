// NodeCommonReviewPop: asks for one to five stars. Four or five lead to the store page (with
// the review present when the server grants one), one to three to a mail to support. Quit
// on the first page postpones the prompt; leaving a second page turns it off for good.
#pragma once

#include <array>

#include "framework/BaseNode.h"

class NodeCommonReviewPop : public BaseNode {
 public:
  static constexpr int kStarCount = 5;

  static NodeCommonReviewPop* createWithParent(Base* parent);
  static NodeCommonReviewPop* createWithParent(Base* parent, BaseNode* owner);

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void setBtns(engine::Ref* sender);
  void showPositivePop();
  void showNegativePop();

  int currentStar = 0;
  std::array<engine::Node*, kStarCount> starButtons{};
  engine::Node* evaluateButton = nullptr;
  engine::Node* dimLayer = nullptr;
  engine::Node* pageLayer = nullptr;
  BaseNode* ownerPanel = nullptr;

 private:
  void initValues();
  void setUpUi();
  engine::Node* newPage(const std::string& picture);
  engine::Node* addPageButton(const std::string& image, float dx, std::function<void()> onTap);
  void onEvaluate();
  void quitFirstPage();
  void sendReview();
  void mailSupport();
  void close(bool neverAgain);
};
