// NodeGameGachaScratch: a scratch gacha's current card. In the popup (mode 0) the player
// scratches closed cells while scratches are left: each asks first, then flickers for three
// seconds before it opens on its prize, which goes to the present box; a finished card and a
// chance time are announced, and a tap after the last scratch closes the popup. On the
// gacha's page (mode 1) the card is only shown.
#pragma once

#include "framework/BaseNode.h"
#include "widgets/gacha/ScratchCard.h"

class NodeGameGachaScratch : public BaseNode {
 public:
  static NodeGameGachaScratch* createWithParent(Base* scene, int gachaId, int mode);

  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onScratchConfirm(engine::Ref* cell);
  void onScratch();
  void onBack(engine::Ref* sender);

  ScratchCard card;
  // 1 flickering, 10 opening, 100 opened, 9999 idle.
  int revealState = -1;

 private:
  void setUpUi();
  engine::Vec2 cellPosition(int cell) const;
  void showScratchConfirmPop();
  void showGainPop();
  void showNewCardPop();
  void showBonusPop();
  void showTouchPrompt(engine::Node* parent, const engine::Vec2& at);
  void onContinue();

  int gachaId_ = 0;
  int mode_ = 0;
  bool isBuilt_ = false;
  bool isConfirmOpen_ = false;
  bool isPromptShown_ = false;
  bool isChancePending_ = false;
  bool closeOnNextTap_ = false;
  bool isNewCardPending_ = false;
  int selectedCell_ = -1;
  engine::Node* selectedButton_ = nullptr;
  ScratchCard::Outcome outcome_;
  int revealFrames_ = 0;
  int flickerFrames_ = 0;
  int flickerInterval_ = 30;
};
