// The music select's event multipliers: the popup that offers a multiple of the cost for a
// multiple of the event's gain, and the standing choice that applies without asking.
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/live/select/NodeGameLiveMusicSelect.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/live/select/SelectKinds.h"
#include "widgets/story/StoryListFrame.h"

namespace {
using namespace selectkinds;
constexpr int kRecoverFromSongSelect = 0;
constexpr int kButtonZ = 2;
constexpr float kChoicePitch = 122;
constexpr const char* kInk = "363636";
constexpr const char* kHighlight = "d6006b";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

bool isScoreLike(int eventType) { return eventType == kScoreEvent || eventType == kTeamScoreEvent; }

bool isAfterSpurt() {
  const DataUser* user = DataUser::getInstance();
  return usertime::now() >= masterrows::instantOf(DataMaster::getInstance()->getEvent(user->eventListId), "SPURT");
}

engine::Label* offerLabel(engine::Node* picture, const char* colour, engine::TextHAlignment alignment,
                          const engine::Vec2& at, float width = 360) {
  engine::Label* label = Manager::getCommonLbl(18);
  label->setLineHeight(28);
  label->setAdditionalKerning(-0.5f);
  label->setDimensions(width, 50);
  label->setAlignment(alignment, engine::TextVAlignment::CENTER);
  const engine::Color4B colour4 = Manager::hexToColor(colour, 255);
  label->setColor({colour4.r, colour4.g, colour4.b});
  label->setPosition(at);
  picture->addChild(label);
  return label;
}

std::string choicePicture(const char* pattern, int value, bool lit) {
  return Manager::getPathServerImage(engine::formatText(pattern, value) + (lit ? "_on.png" : "_off.png"));
}
}  // namespace

// The standing choice in force for the running event and live kind; 1 when none applies.
float NodeGameLiveMusicSelect::decideFixedMultiplier() {
  DataUser* user = DataUser::getInstance();
  user->isFixedStaminaKeisu = user->isFixedItemKeisu = false;
  user->fixedKeisu = 1.0f;
  const bool eventSong = user->liveType == kEventSongLive;
  int value = 0;
  bool onItems = false;
  if (isScoreLike(user->eventType) && eventSong) {
    const int chosen = user->eventType == kScoreEvent ? user->fixedScoreEventUseItemKeisu : user->fixedTeamScoreEventUseItemKeisu;
    if (isAfterSpurt()) value = chosen;
    onItems = true;
  } else if (isScoreLike(user->eventType)) {
    value = user->eventType == kScoreEvent ? user->fixedScoreEventUseStaminaKeisu : user->fixedTeamScoreEventUseStaminaKeisu;
  } else if (user->eventType == kExchangeEvent || user->eventType == kLevelUpEvent) {
    const int chosen = user->eventType == kExchangeEvent ? user->fixedPointExchangeEventUseItemKeisu
                                                         : user->fixedLevelupEventUseItemKeisu;
    if (isAfterSpurt()) value = chosen;
  }
  if (value <= 0) return 1.0f;
  (onItems ? user->isFixedItemKeisu : user->isFixedStaminaKeisu) = true;
  user->fixedKeisu = static_cast<float>(value);
  return user->fixedKeisu;
}

bool NodeGameLiveMusicSelect::hasMultiplierSetting() const {
  const DataUser* user = DataUser::getInstance();
  if (user->eventType <= 0 || user->eventId <= 0) return false;
  if (isScoreLike(user->eventType)) return user->liveType != kEventSongLive || isAfterSpurt();
  return (user->eventType == kExchangeEvent || user->eventType == kLevelUpEvent) && isAfterSpurt();
}

// Step 10 of a start: true when a popup now asks for the multiplier.
bool NodeGameLiveMusicSelect::offerMultiplier(int have, int cost) {
  const DataUser* user = DataUser::getInstance();
  if (user->eventType <= 0 || user->eventId <= 0) return false;
  const bool eventSong = user->liveType == kEventSongLive;
  if (isScoreLike(user->eventType)) {
    if (eventSong ? !isAfterSpurt() || user->isFixedItemKeisu : user->isFixedStaminaKeisu) return false;
    showUseDoubleStaminaPopup(have, cost);
    return true;
  }
  if (user->eventType != kExchangeEvent && user->eventType != kLevelUpEvent) return false;
  if (!isAfterSpurt() || user->isFixedStaminaKeisu) return false;
  user->eventType == kExchangeEvent ? showUseDoubleStaminaPopupByExchange(have, cost)
                                    : showUseDoubleStaminaPopupByLevelUp(have, cost);
  return true;
}

void NodeGameLiveMusicSelect::showUseDoubleStaminaPopup(int have, int cost) {
  const DataUser* user = DataUser::getInstance();
  const std::string item =
      fieldOf(DataMaster::getInstance()->getScoreEventItemData(intOf(eventRow, "SCORE_EVENT_ITEM_ID")), "NAME").asString();
  MultiplierOffer offer;
  offer.onItems = user->liveType == kEventSongLive;
  offer.itemName = item;
  if (offer.onItems) {
    offer.picture = "image/event/popup_ptup.png";
    offer.message = engine::formatText("%sの消費が多い場合、", item.c_str());
    offer.choices = {1, 2, 4};
    offer.key = "SCORE_EVENT_ITEM_KEISU";
  } else {
    offer.picture = "image/event/popup_itemup.png";
    offer.message = engine::formatText("%sを多く獲得できます。", item.c_str());
    offer.choices = {1, 2};
    offer.key = "SCORE_EVENT_STAMINA_KEISU";
  }
  showMultiplierOffer(offer, have, cost);
}

void NodeGameLiveMusicSelect::showUseDoubleStaminaPopupByExchange(int have, int cost) {
  showMultiplierOffer({"image/event/popup_itemup.png", "イベントPtを多く獲得できます。", "", false, {1, 2, 3},
                       "EXCHANGE_EVENT_ITEM_KEISU"},
                      have, cost);
}

void NodeGameLiveMusicSelect::showUseDoubleStaminaPopupByLevelUp(int have, int cost) {
  showMultiplierOffer({"image/event/popup_itemup.png", "イベントPtを多く獲得できます。", "", false, {1, 2, 3},
                       "LEVELUP_EVENT_ITEM_KEISU"},
                      have, cost);
}

void NodeGameLiveMusicSelect::showMultiplierOffer(const MultiplierOffer& offer, int have, int cost) {
  multiplierButtons.clear();
  activeOffer = offer;
  offerCost = cost;
  offerItemsHeld = have;
  const popup::Frame frame = popup::open(this, kMultiplierPopupTag);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* picture = ui::sprite(Manager::getPathServerImage(offer.picture));
  picture->setPosition(w / 2, h / 2);
  frame.content->addChild(picture);
  offerCostLabel = offerLabel(picture, kHighlight, engine::TextHAlignment::LEFT, {320, 157});
  offerHaveLabel = offerLabel(picture, kInk, engine::TextHAlignment::CENTER, {90, 118});
  offerAfterLabel = offerLabel(picture, kHighlight, engine::TextHAlignment::CENTER, {170, 118});
  if (offer.onItems) {
    ui::setText(offerLabel(picture, kInk, engine::TextHAlignment::RIGHT, {0, 157}, 280),
                engine::formatText("%s消費", offer.itemName.c_str()));
    ui::setText(offerLabel(picture, kInk, engine::TextHAlignment::LEFT, {150, 118}, 200), offer.itemName);
  }
  engine::Label* message = offerLabel(picture, "ffffff", engine::TextHAlignment::LEFT,
                                      offer.onItems ? engine::Vec2(80, 250) : engine::Vec2(80, 228.5f));
  message->setString(offer.message);
  std::vector<std::string> images;
  for (size_t i = 0; i < offer.choices.size(); ++i) {
    images.push_back(choicePicture("image/event/btn_num%d", offer.choices[i], i == 0));
  }
  engine::Node* row = ui::imageButtonRow(images, 0, [this](engine::Ref* sender) {
    chooseMultiplier(dynamic_cast<engine::Node*>(sender)->getTag());
  });
  row->setPosition(w / 2, h / 2 - 122);
  frame.content->addChild(row, kButtonZ, overlay::kPopupButtonTag);
  for (size_t i = 0; i < offer.choices.size(); ++i) multiplierButtons.push_back(ui::buttonItem(row, static_cast<int>(i)));
  showOfferFigures(1, have, cost);
  rememberMultiplier(have, cost);
  popup::addButton(frame.content, "image/system/btn_no.png", {w / 2 - 100, h / 2 - 250}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kMultiplierPopupTag);
  });
  popup::addButton(frame.content, "image/system/btn_yes.png", {w / 2 + 100, h / 2 - 250}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kMultiplierPopupTag);
    const DataUser* user = DataUser::getInstance();
    engine::log("係数[%f][%f]", user->staminaKeisu, user->itemKeisu);
    hideNodes("gotoGuestSelect");
  });
  popup::scaleIn(frame.content);
}

void NodeGameLiveMusicSelect::showOfferFigures(int multiple, int have, int cost) {
  ui::setText(offerCostLabel, std::to_string(cost * multiple));
  ui::setText(offerHaveLabel, std::to_string(have));
  ui::setText(offerAfterLabel, std::to_string(have - cost * multiple));
}

void NodeGameLiveMusicSelect::setMultiplier(size_t index, int have, int cost) {
  const int multiple = activeOffer.choices[index];
  DataUser* user = DataUser::getInstance();
  (activeOffer.onItems ? user->itemKeisu : user->staminaKeisu) = static_cast<float>(multiple);
  for (size_t i = 0; i < multiplierButtons.size(); ++i) {
    ui::setButtonImage(multiplierButtons[i], choicePicture("image/event/btn_num%d", activeOffer.choices[i], i == index));
  }
  showOfferFigures(multiple, have, cost);
}

// The last choice is offered again while it is still affordable; else it goes back to 1.
void NodeGameLiveMusicSelect::rememberMultiplier(int have, int cost) {
  const int stored = static_cast<int>(AppData::getFloat(activeOffer.key));
  for (size_t i = 1; i < activeOffer.choices.size(); ++i) {
    if (activeOffer.choices[i] != stored) continue;
    if (have < cost * stored) {
      AppData::setFloat(activeOffer.key, 1.0f);
    } else {
      setMultiplier(i, have, cost);
    }
  }
}

int NodeGameLiveMusicSelect::offerHave() const {
  return activeOffer.onItems ? offerItemsHeld : DataUser::getInstance()->userStamina;
}

void NodeGameLiveMusicSelect::refreshStaminaOffer() {
  if (activeOffer.onItems || !getChildByTag(kMultiplierPopupTag)) return;
  showOfferFigures(static_cast<int>(DataUser::getInstance()->staminaKeisu), offerHave(), offerCost);
}

void NodeGameLiveMusicSelect::chooseMultiplier(int index) {
  if (index < 0 || static_cast<size_t>(index) >= activeOffer.choices.size()) return;
  Manager::playSE("se_btn_light", false);
  const int have = offerHave();
  const int cost = offerCost;
  const int multiple = activeOffer.choices[static_cast<size_t>(index)];
  if (have >= cost * multiple) {
    setMultiplier(static_cast<size_t>(index), have, cost);
    AppData::setFloat(activeOffer.key, static_cast<float>(multiple));
    return;
  }
  DataUser* user = DataUser::getInstance();
  if (activeOffer.onItems) {
    showNgPop(engine::formatText("%sの数が不足しています", activeOffer.itemName.c_str()));
  } else if (user->userStamina < user->userStaminaMax) {
    user->pendingStaminaCost = cost * multiple;
    parentScene->showStaminaRecoverWayPopup(kRecoverFromSongSelect);
  } else {
    showNgPop("スタミナが不足しています");
  }
}

void NodeGameLiveMusicSelect::addMultiplierSettingButton(engine::Node* infoFrame) {
  if (!hasMultiplierSetting()) return;
  engine::Node* button = storylist::addButton(infoFrame, "image/live/btn_use_open.png", {452, 76},
                                              [this](engine::Ref* sender) { showUseMultiItemSettingPopup(sender); }, 3);
  multiplierSettingButton = button;
}

void NodeGameLiveMusicSelect::showUseMultiItemSettingPopup(engine::Ref* sender) {
  if (!musicSelector || !musicSelector->canAction()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  multiplierButtons.clear();
  const DataUser* user = DataUser::getInstance();
  const bool eventSong = user->liveType == kEventSongLive;
  std::vector<int> choices = {0, 1, 2, 3};
  if (isScoreLike(user->eventType) && eventSong) {
    choices = {0, 1, 2, 4};
    settingKey = user->eventType == kScoreEvent ? "FIXED_SCORE_EVENT_USE_ITEM_KEISU" : "FIXED_TEAM_SCORE_EVENT_USE_ITEM_KEISU";
  } else if (isScoreLike(user->eventType)) {
    choices = {0, 1, 2};
    settingKey =
        user->eventType == kScoreEvent ? "FIXED_SCORE_EVENT_USE_STAMINA_KEISU" : "FIXED_TEAM_SCORE_EVENT_USE_STAMINA_KEISU";
  } else {
    settingKey = user->eventType == kExchangeEvent ? "FIXED_POINT_EXCHANGE_EVENT_USE_ITEM_KEISU"
                                                   : "FIXED_LEVELUP_EVENT_USE_ITEM_KEISU";
  }
  const int current = AppData::getInt(settingKey);
  const popup::Frame frame = popup::open(this, kMultiplierPopupTag);
  const float h = visibleSize.height;
  frame.content->setContentSize({1136, h});
  frame.content->setPosition(275, 183 - h / 2);
  engine::Node* setting = ui::sprite(Manager::getPathServerImage("image/live/frame_use.png"));
  setting->setPosition(visibleSize.width / 2, h / 2);
  frame.content->addChild(setting);
  const engine::Size size = setting->getContentSize();
  const float n = static_cast<float>(choices.size());
  for (size_t i = 0; i < choices.size(); ++i) {
    const int value = choices[i];
    engine::Node* menu = ui::imageButton(choicePicture("image/live/btn_use_%d", value, value == current),
                                         [this](engine::Ref* tapped) {
                                           setUseMultiItem(dynamic_cast<engine::Node*>(tapped)->getTag());
                                         },
                                         value);
    menu->setPosition(size.width / 2 - n * kChoicePitch / 2 + kChoicePitch / 2 + static_cast<float>(i) * kChoicePitch,
                      size.height / 2 - 13);
    setting->addChild(menu, kButtonZ, value);
    multiplierButtons.push_back(ui::buttonItem(menu));
  }
  engine::Node* close = ui::imageButton(Manager::getPathServerImage("image/live/btn_use_close.png"), [this](engine::Ref*) {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kMultiplierPopupTag);
  });
  close->setPosition(size.width, size.height);
  setting->addChild(close, kButtonZ, overlay::kPopupButtonTag);
  popup::scaleIn(frame.content);
}

void NodeGameLiveMusicSelect::setUseMultiItem(int value) {
  Manager::playSE("se_btn_light", false);
  AppData::setInt(settingKey, value);
  DataUser* user = DataUser::getInstance();
  user->loadFixedKeisu();
  setSelectedMusicInfo(user->selectedDifficulty, user->selectedMusicId);
  setUseMultiItemSettingBtn(value);
}

void NodeGameLiveMusicSelect::setUseMultiItemSettingBtn(int value) {
  for (engine::Node* button : multiplierButtons) {
    ui::setButtonImage(button, choicePicture("image/live/btn_use_%d", button->getTag(), button->getTag() == value));
  }
}
