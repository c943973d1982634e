// GameGachaResultScene: the drawn cards and items laid out, the bonus items of a step-up
// draw, the earned scratches and a full stamp card announced, a draw-again button with the
// player's holdings, and the way back to the gacha top (or the scout). In the tutorial it
// offers keeping the first card or drawing again.
#pragma once

#include "core/Variant.h"
#include "framework/Base.h"
#include "scenes/gacha/GachaDrawFlow.h"

class GameGachaResultScene : public Base {
 public:
  static engine::Scene* createScene();

  bool init() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void initValues();
  void setUpUi();
  void checkOmakePopup();
  void checkScratchPopup();
  void checkStampPopup();
  engine::Vec2 getCardPos(int index, int count) const;
  void onBack(engine::Ref* sender);
  void onCardTap(engine::Ref* sender);
  void onGacha(engine::Ref* sender, int kind);

  int bonusIndex = 0;
  bool isItemReveal = false;
  int revealIndex = 0;
  int revealFrames = 12;
  static constexpr int revealInterval = 30;

 private:
  void addDrawAgain(const FieldMap& gacha, float y);
  void revealNextItem();

  GachaDrawFlow flow_;
};
