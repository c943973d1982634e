// NodeCommonHeader: the common header at the top left of most screens: rank and experience,
// stamina with the time to its next point, coins, jewels and the jewel purchase button.
// It redraws from the user state every frame, or counts experience up after a gain.
#pragma once

#include "framework/BaseNode.h"
#include "framework/RankExpCountUp.h"
#include "framework/RankExpView.h"

namespace engine {
class Label;
}

class NodeCommonHeader : public BaseNode {
 public:
  static constexpr int kCountUpNormal = 0;
  static constexpr int kCountUpRunning = 1;
  static constexpr int kCountUpStopped = 99;

  static NodeCommonHeader* createWithParent(Base* scene);

  bool init() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setIncUpdate(int fromRank, int toRank, int fromExp, int toExp, int shownExpMax, int oldExpMax, int newExpMax);
  void stopUpdate();
  // Negative jewels, friend points or story points are set to 0 and saved.
  void minusCheck();
  void setCommonHeaderPurchaseHide();
  void onAddDiamond(engine::Ref* sender);

  int countUpState = kCountUpNormal;
  RankExpView rankExp;
  engine::Label* staminaLabel = nullptr;
  engine::Label* maxStaminaLabel = nullptr;
  engine::Label* staminaTimerLabel = nullptr;
  engine::Label* coinLabel = nullptr;
  engine::Label* jewelLabel = nullptr;
  engine::Node* staminaBar = nullptr;
  engine::Node* staminaOverBar = nullptr;
  engine::Node* buyButton = nullptr;
  float staminaRight = 395;
  float staminaTextY = 32;

 private:
  void setUpUi();
  void redraw();
  void drawStamina();
  RankExpCountUp countUp_;
};
