// GameGachaTopScene: the gachas on offer, one tab per kind (the event gachas share tab 0,
// each a page), with every draw button. A draw runs through GachaDrawFlow and ends in the
// draw animation; the screen is built anew on each entry.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Variant.h"
#include "framework/Base.h"
#include "scenes/gacha/GachaDrawFlow.h"

namespace engine {
class Label;
}

class GameGachaTopScene : public Base {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void initValues();
  void setUpUi();

  // The draw buttons; the sender's tag is the gacha's row in DataUser::gachaList.
  void onGacha(engine::Ref* sender, int kind);
  void onStampGacha(engine::Ref* sender, int kind);
  void onStepUpGacha(engine::Ref* sender);
  void onScratchGacha(engine::Ref* sender);
  void onDaily1(engine::Ref* sender);
  void onTicket(engine::Ref* sender, int ticket);
  void onTab(engine::Ref* sender);
  void onShowInfo(engine::Ref* sender);
  // Opens or closes the line-up's information on every tab; its button shows while closed.
  void setIntroductionVisible(bool visible);
  void onShowDetail(engine::Ref* sender);
  void onEventGachaPageLeft(engine::Ref* sender);
  void onEventGachaPageRight(engine::Ref* sender);
  // The scouts have no other way in.
  void onScout(engine::Ref* sender);

  std::vector<int> tabKinds;
  std::vector<engine::Node*> tabLayers;
  std::vector<engine::Node*> eventPages;
  FieldMapList stepUpSteps;
  FieldMapList srTickets;
  FieldMapList urTickets;
  FieldMapList srPlusTickets;
  int currentTab = 0;
  int currentEventPage = 0;
  bool isPageMoving = false;
  int autoPageCountdown = -1;
  static constexpr int autoPageInterval = 900;
  bool drawLock = false;
  // The running chance times of scratch cards and the labels counting them down.
  std::vector<int64_t> chanceTimeLimits;
  std::vector<engine::Label*> chanceTimeLabels;
  int chanceTimerFrames = 0;

 private:
  engine::Node* addTabLayer(int index);
  void setTabBtns(engine::Node* layer, int index);
  void setUpGachaTab(const FieldMap& row, int index);
  void setUpEventGachaTab(const FieldMap& row, int index);
  engine::Node* createStepUpGachaPage(const FieldMap& row, int index);
  engine::Node* createScratchGachaPage(const FieldMap& row, int index);
  engine::Node* createStampGachaPage(const FieldMap& row, int index);
  engine::Node* newEventPage(const char* background, const FieldMap& row, int index);
  void setEventGachaPageControll();
  void showEventPage(int page, int direction);
  void addTicketButtons(engine::Node* layer, int index);
  void ticketPopup(int ticket);
  bool selectGacha(engine::Ref* sender);
  // A step-priced draw (step-up, scratch): the step of the tapped gacha names its price.
  void onStepGacha(engine::Ref* sender, int kind, const std::function<FieldMap(int)>& stepOf);
  void checkSpCampaign();
  void showSpCampaignPop();

  GachaDrawFlow flow_;
  bool isBuilt_ = false;
};
