/*
 * Shows what a live earned, in order: exp and coins counting up, then each dropped card, then each
 * dropped item, and then a tap leads on to an event panel or the love panel. step drives it:
 * update acts on the counting and "next" steps, while the others wait for an action callback, a
 * popup to close or a tap. Exp is counted one rank at a time, with a popup between ranks that
 * pauses the coins. cardIndex and itemIndex mark how far the reveal has come, and both the timed
 * path and the tap path move them.
 */
#include "scenes/liveresult/NodeGameLiveResultGain.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonCustomLabel.h"
#include "widgets/liveresult/ResultPanelParts.h"

namespace {
constexpr int kPlainCount = 4;
constexpr int kRaisedCount = 5;
constexpr int kCountDelay = 30;
constexpr int kLabelSize = 20;
constexpr float kCardScale = 0.65f;
constexpr float kItemScale = 0.9361702f;
constexpr float kFlip = 0.1f;
constexpr float kAfterFlip = 0.2f;
constexpr int kTutorialZ = 4;
constexpr int kLastTutorialStepAtGain = 2;
constexpr int kTutorialCardDetail = 22;
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr const char* kCardSound = "se_chara_item_get";

// Which event panel follows, by the first key of the result map that is true.
struct NextPanel {
  const char* key;
  const char* event;
  bool hidesLeader;
};
// The order matters when several flags are true, since leave takes the first match. When none is
// true it goes to the love panel and sends the leader away.
constexpr NextPanel kEventPanels[] = {{"toShowScoreEventGain", "gotoResultScoreEvent", false},
                                      {"toShowExchangeEventGain", "gotoResultExchangeEvent", false},
                                      {"toShowTeamScoreEventGain", "gotoResultTeamScoreEvent", false},
                                      {"toShowLevelUpEventGain", "gotoResultLevelUpEvent", true}};

int resultInt(const char* key) { return fieldOf(DataUser::getInstance()->liveResult, key).asInt(); }
bool resultFlag(const char* key) { return fieldOf(DataUser::getInstance()->liveResult, key).asBool(); }

// Turned over twice at its own scale, fading in on the first turn.
engine::FiniteTimeAction* flips(float scale) {
  return engine::Sequence::create(
      engine::Spawn::create(engine::FadeIn::create(kFlip), engine::ScaleTo::create(kFlip, -scale, scale)),
      engine::ScaleTo::create(kFlip, scale, scale), engine::ScaleTo::create(kFlip, -scale, scale),
      engine::ScaleTo::create(kFlip, scale, scale));
}

void hideForReveal(engine::Node* node) {
  node->setVisible(false);
  // Opacity goes to 0 as well, so that the later FadeIn has something to fade from.
  node->setOpacity(0);
}
}  // namespace

NodeGameLiveResultGain* NodeGameLiveResultGain::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultGain>(scene);
}

bool NodeGameLiveResultGain::init() {
  if (!BaseNode::init()) return false;
  // The values come first because setUpUi builds its labels and the exp bar from them.
  initValues();
  setUpUi();
  scheduleUpdate();
  return true;
}

void NodeGameLiveResultGain::onEnter() {
  BaseNode::onEnter();
  setListener();
}

void NodeGameLiveResultGain::initValues() {
  Manager::initMeterSE();
  step = kCounting;
  shownRank = resultInt("beforeUserRank");
  shownExp = resultInt("beforeUserExp");
  shownExpMax = resultInt("beforeUserExpMax");
  beforeCoin = resultInt("beforeUserCoin");
  afterRank = resultInt("afterUserRank");
  gainedExp = resultInt("gainExp");
  gainedCoin = resultInt("gainCoin");
}

// Share of the bar to fill for the current rank, at most 1. With 50 of 100 exp, a target of 30 and
// nothing counted yet, it is (30 - 0 + 50) / 100 = 0.8. After a rank up shownExp is 0 and the 20
// points already counted come off: target 50 with a new maximum of 200 gives 30 / 200 = 0.15. A
// maximum of 0 or less gives a full bar instead of a division by zero.
float NodeGameLiveResultGain::meterFill() const {
  if (shownExpMax <= 0) return 1;
  const int target = expLabel_ ? expTarget_ : 0;
  return std::min(static_cast<float>(target - lastExpLabelValue + shownExp) / static_cast<float>(shownExpMax), 1.0f);
}

void NodeGameLiveResultGain::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* base = resultparts::addBase(this);
  frame_ = resultparts::spriteOrEmpty("image/live/frame_get.png");
  frame_->setPosition({w / 2 - 247, h / 2 - 35});
  base->addChild(frame_, 2);
  slideLeftNodes.push_back(frame_);

  rankLabel_ = Manager::getBMRankLbl();
  rankLabel_->setScale(kMeterScale);
  rankLabel_->setPosition({-39, 399});
  rankLabel_->setString(std::to_string(shownRank));
  frame_->addChild(rankLabel_, 2);
  expText_ = Manager::getCommonLbl(kLabelSize);
  expText_->setDimensions(200, 30);
  expText_->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  expText_->enableOutline(kBlack, 1);
  expText_->enableShadow(kBlack, engine::Size(1, -1), 2);
  expText_->setAdditionalKerning(-1);
  expText_->setScale(kMeterScale);
  expText_->setPosition({54, 420});
  frame_->addChild(expText_, 2);
  showExpText(shownExp);
  expBar_ = resultparts::spriteOrEmpty("image/system/bar_exp.png");
  // Anchored at the left edge, so scaling x fills the bar from left to right.
  expBar_->setAnchorPoint({0, 0.5f});
  expBar_->setPosition({119.2f, 416.275f});
  const float startFill = shownExpMax > 0 ? std::min(static_cast<float>(shownExp) / static_cast<float>(shownExpMax), 1.0f) : 1;
  expBar_->setScale(kMeterScale * startFill, kMeterScale);
  frame_->addChild(expBar_, 2);
  coinTotal_ = Manager::getCommonLbl(kLabelSize);
  coinTotal_->setDimensions(300, 30);
  coinTotal_->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  coinTotal_->setTextColor(kBlack);
  coinTotal_->setScale(kMeterScale);
  coinTotal_->setPosition({172, 410});
  coinTotal_->setString(Manager::getCommaFormat(beforeCoin));
  frame_->addChild(coinTotal_, 2);
  if (resultFlag("proModeGainCoinUp")) {
    engine::Node* pro = resultparts::spriteOrEmpty("image/live/icon_pro.png");
    pro->setPosition({468, 472});
    frame_->addChild(pro, 1);
  }
  setUpGainExpLabel(0, kCountDelay);
  coinLabel_ = NodeCommonCustomLabel::createWithParams({{"TYPE", resultFlag("dailyCoinUp") ? kRaisedCount : kPlainCount},
                                                        {"START", 0},
                                                        {"VALUE", gainedCoin},
                                                        {"DELAY", kCountDelay}});
  coinLabel_->setPosition({100, 322});
  frame_->addChild(coinLabel_, 1);
  addCards();
  addItems();
  setOutPosition();
  showNodes("onEndShowNodes");
}

// Fills four lists in step: node, mark, id and new flag of a card share one index. That is why a
// mark is made for each card, although only new cards show theirs.
void NodeGameLiveResultGain::addCards() {
  DataUser* user = DataUser::getInstance();
  for (size_t i = 0; i < user->liveDropCharaIds.size(); ++i) {
    const int cardId = user->liveDropCharaIds[i].asInt();
    const FieldMap card = user->userChara_get(cardId);
    engine::Node* holder = engine::Node::create();
    // Lets the holder's opacity carry over to the picture inside it; without this the fade would
    // not reach the card.
    holder->setCascadeOpacityEnabled(true);
    engine::Node* picture =
        NodeCommonCharaButton::createCardWithShadowMini(fieldOf(card, "CHARA_ID").asInt(), fieldOf(card, "STATUS").asInt());
    picture->setScale(kCardScale);
    holder->addChild(picture);
    holder->setPosition({136 + 140 * static_cast<float>(i), 218});
    hideForReveal(holder);
    frame_->addChild(holder, 1);
    engine::Node* mark = resultparts::spriteOrEmpty("image/system/icon_new.png");
    // The mark hangs on the frame and not on the holder, so the card's flips do not mirror it.
    mark->setPosition({166 + 140 * static_cast<float>(i), 298});
    hideForReveal(mark);
    frame_->addChild(mark, 1);
    cardNodes_.push_back(holder);
    newMarks_.push_back(mark);
    cardIds_.push_back(cardId);
    // If the list of new flags is shorter than the list of cards, the cards beyond its end count
    // as not new.
    cardIsNew_.push_back(i < user->liveDropCharaIsNew.size() && user->liveDropCharaIsNew[i].asInt() != 0);
  }
}

void NodeGameLiveResultGain::addItems() {
  const DataUser* user = DataUser::getInstance();
  for (size_t j = 0; j < user->liveDropItemIds.size(); ++j) {
    engine::Node* item = resultparts::spriteOrEmpty(Manager::getPathServerItem(user->liveDropItemIds[j].asInt()));
    item->setScale(kItemScale);
    item->setPosition({160 + 120 * static_cast<float>(j), 60});
    hideForReveal(item);
    frame_->addChild(item, 1);
    itemSprites_.push_back(item);
  }
}

void NodeGameLiveResultGain::setListener() {
  resultparts::listenForTaps(this, [this] { onTouch(); }, true);
}

// Builds the exp label for one rank's stretch. The label's number runs over the whole live and
// does not restart per rank. At 80 of 100 exp with 50 gained and one rank up, the first target is
// 100 - 80 + 0 = 20; after the popup shownRank equals afterRank, and the label goes on from 20 to
// 50.
void NodeGameLiveResultGain::setUpGainExpLabel(int start, int delay) {
  int value = gainedExp;
  if (shownRank < afterRank) {
    value = (shownExpMax - shownExp) + expCounted;
    rankUpPending = true;
    expCounted = value;
  }
  expTarget_ = value;
  // Takes away the previous rank's label, so two of them never overlap on the frame.
  frame_->removeChildByTag(kExpLabelTag);
  expLabel_ = NodeCommonCustomLabel::createWithParams({{"TYPE", resultFlag("dailyExpUp") ? kRaisedCount : kPlainCount},
                                                       {"START", start},
                                                       {"VALUE", value},
                                                       {"DELAY", delay}});
  expLabel_->setPosition({-140, 322});
  frame_->addChild(expLabel_, 1, kExpLabelTag);
}

void NodeGameLiveResultGain::showExpText(int exp) {
  expText_->setString(engine::formatText("%d/%d", exp, shownExpMax));
}

void NodeGameLiveResultGain::update(float) {
  switch (step) {
    case kCounting: countStep(); break;
    case kNextCard: showNextCard(); break;
    case kNextItem: showNextItem(); break;
    default: break;
  }
}

void NodeGameLiveResultGain::countStep() {
  // Tested first: the exp label also ends at each rank border, and without this branch the cards
  // could start with ranks still to come. Clearing the flag and leaving kCounting keep the popup
  // from opening again on the next frame.
  if (rankUpPending && expLabel_->isEnd()) {
    rankUpPending = false;
    step = kWaiting;
    showRankUpPop();
    coinLabel_->pauseCountUp();
  } else if (expLabel_->isEnd() && coinLabel_->isEnd()) {
    step = kNextCard;
  }
  const int value = expLabel_->getCurrentValue();
  // The label's value spans all ranks, so only its growth since the last frame is added to
  // expIntoRank, which restarts at 0 with each rank. This still runs on the frame that ends the
  // count, so the last values reach the texts.
  if (lastExpLabelValue < value) {
    expIntoRank += value - lastExpLabelValue;
    lastExpLabelValue = value;
  }
  showExpText(std::min(shownExp + expIntoRank, shownExpMax));
  coinTotal_->setString(Manager::getCommaFormat(beforeCoin + coinLabel_->getCurrentValue()));
  // Once per rank: onRankUpClosed clears the flag, and the bar then fills again from empty.
  if (expLabel_->isCounting() && !meterSoundStarted) {
    meterSoundStarted = true;
    Manager::playMeterSE("se_meter_up");
    expBar_->stopAllActions();
    expBar_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, kMeterScale * meterFill(), kMeterScale),
                                                engine::CallFunc::create([] { Manager::stopMeterSE(); })));
  }
}

void NodeGameLiveResultGain::showRankUpPop() {
  parentScene->showRankUpPop(shownRank, [this] { onRankUpClosed(); });
}

// Moves the panel to the next rank and resumes both counts. Rank, maximum and shownExp must be
// updated before setUpGainExpLabel, which works out the next target from them and decides whether
// yet another rank up follows.
void NodeGameLiveResultGain::onRankUpClosed() {
  const FieldMap next = DataMaster::getInstance()->getUserRankData(shownRank + 1);
  shownRank += 1;
  rankLabel_->setString(std::to_string(shownRank));
  shownExpMax = fieldOf(next, "EXP").asInt();
  shownExp = 0;
  expIntoRank = 0;
  meterSoundStarted = false;
  expBar_->setScale(0, kMeterScale);
  // Starts where the last label stopped and without a delay, so the number seems to run on.
  setUpGainExpLabel(expCounted, 0);
  coinLabel_->resumeCountUp();
  step = kCounting;
  Manager::playMeterSE("se_meter_up");
}

// Reveals one card, then waits in kCardShown until the callback or a tap moves on. With no cards,
// or none left, it passes straight to the items.
void NodeGameLiveResultGain::showNextCard() {
  Manager::stopMeterSE();
  if (cardIndex >= cardNodes_.size()) {
    step = kNextItem;
    return;
  }
  Manager::playSE(kCardSound, false);
  step = kCardShown;
  // The callbacks run later, so they keep this card's index by value.
  const size_t index = cardIndex;
  engine::Node* card = cardNodes_[index];
  card->setVisible(true);
  std::vector<engine::FiniteTimeAction*> actions{flips(1)};
  if (cardIsNew_[index]) {
    engine::Node* mark = newMarks_[index];
    actions.push_back(engine::CallFunc::create([mark] {
      mark->setVisible(true);
      mark->runAction(engine::FadeIn::create(kFlip));
    }));
  }
  actions.push_back(engine::DelayTime::create(kAfterFlip));
  actions.push_back(engine::CallFunc::create([this, index] {
    // A new card does not advance cardIndex here: that happens when its detail closes, or in
    // openCardDetail if it did not open. Doing it here too would skip a card.
    if (cardIsNew_[index]) {
      openCardDetail(index);
      return;
    }
    cardIndex = index + 1;
    step = kNextCard;
  }));
  card->runAction(engine::Sequence::create(actions));
}

void NodeGameLiveResultGain::openCardDetail(size_t index) {
  parentScene->showCharaDetailPopup({{"type", kTutorialCardDetail}, {"userCharaId", cardIds_[index]}});
  // The detail does not open early in the tutorial: nothing would close it, so go on.
  if (!parentScene->isPopupOpen) {
    cardIndex = index + 1;
    step = kNextCard;
  }
}

// The counterpart of showNextCard for items, without marks or details. itemIndex moves on only
// after the flips and the pause, 0.6 seconds in all.
void NodeGameLiveResultGain::showNextItem() {
  if (itemIndex >= itemSprites_.size()) {
    step = kAllShown;
    return;
  }
  Manager::playSE(kCardSound, false);
  step = kItemShown;
  engine::Node* item = itemSprites_[itemIndex];
  item->setVisible(true);
  item->runAction(engine::Sequence::create(flips(kItemScale), engine::DelayTime::create(kAfterFlip),
                                           engine::CallFunc::create([this] {
                                             ++itemIndex;
                                             step = kNextItem;
                                           })));
}

// Goes through the remaining cards at once but stops at the next new one, whose detail must be
// seen. With cards old, new, old, a tap on the first handles two cards and opens the second's
// detail; closing it sets cardIndex to 2 and the third is revealed as usual.
void NodeGameLiveResultGain::skipCards() {
  for (; cardIndex < cardNodes_.size(); ++cardIndex) {
    Manager::playSE(Manager::kSePositive, false);
    Manager::clearNodeState(cardNodes_[cardIndex]);
    if (cardIsNew_[cardIndex]) {
      Manager::clearNodeState(newMarks_[cardIndex]);
      openCardDetail(cardIndex);
      return;
    }
  }
  // cardIndex is now past the end, so showNextCard goes on to the items.
  step = kNextCard;
}

void NodeGameLiveResultGain::skipItems() {
  for (; itemIndex < itemSprites_.size(); ++itemIndex) {
    Manager::playSE(Manager::kSePositive, false);
    Manager::clearNodeState(itemSprites_[itemIndex]);
  }
  step = kNextItem;
}

// What a tap does depends on step; in the steps without a case it is ignored, for example while a
// rank popup is pending. During the count it ends only the current rank's stretch, and countStep
// then opens the popup or goes on to the cards.
void NodeGameLiveResultGain::onTouch() {
  switch (step) {
    case kCounting:
      Manager::playSE(Manager::kSePositive, false);
      expLabel_->toEnd();
      coinLabel_->toEnd();
      expBar_->stopAllActions();
      expBar_->setScale(kMeterScale * meterFill(), kMeterScale);
      Manager::stopMeterSE();
      break;
    case kCardShown: skipCards(); break;
    case kItemShown: skipItems(); break;
    case kAllShown:
      Manager::playSE(Manager::kSePositive, false);
      leave();
      break;
    default: break;
  }
}

void NodeGameLiveResultGain::showTutorial() {
  // Raised before the node is created, so the checks in leave and onTutorialNext see the new
  // value. From step 0 the explanations come at steps 1, 2 and 3, and the next one on finds 3
  // above the limit of 2 and leaves.
  DataUser::getInstance()->tutorialStep += 1;
  addChild(NodeCommonTutorial::createWithParent(parentScene, this, {}), kTutorialZ, kTutorialTag);
}

void NodeGameLiveResultGain::leave() {
  const DataUser* user = DataUser::getInstance();
  if (!user->isTutorialEnd && user->tutorialStep <= kLastTutorialStepAtGain) {
    showTutorial();
    return;
  }
  // Makes further taps fall through onTouch while the panel slides out.
  step = kWaiting;
  for (const NextPanel& next : kEventPanels) {
    if (!resultFlag(next.key)) continue;
    // The event name travels with the slide and comes back through eventFromView, which hands it
    // to the scene.
    hideNodes(next.event);
    if (next.hidesLeader) parentScene->eventFromView("hideCharaImg", nullptr);
    return;
  }
  hideNodes("gotoResultLove");
  parentScene->eventFromView("hideCharaImg", nullptr);
}

void NodeGameLiveResultGain::eventFromView(std::string name, engine::Ref*) {
  if (name.rfind("gotoResult", 0) == 0) {
    // Passing this as the sender makes the scene wait a frame before it removes the panel, so the
    // panel is not removed during its own call.
    parentScene->eventFromView(name, this);
  } else if (name == "onCloseCharaDetailPopup") {
    // The advance that showNextCard and skipCards leave out for a new card whose detail opened.
    ++cardIndex;
    step = kNextCard;
  } else if (name == "onTutorialNext") {
    // The old explanation goes before showTutorial adds another under the same tag.
    removeChildByTag(kTutorialTag);
    const DataUser* user = DataUser::getInstance();
    if (!user->isTutorialEnd && user->tutorialStep <= kLastTutorialStepAtGain) {
      showTutorial();
      return;
    }
    Manager::playSE(Manager::kSePositive, false);
    step = kWaiting;
    // The tutorial path goes straight to the love panel and does not look at kEventPanels.
    hideNodes("gotoResultLove");
    parentScene->eventFromView("hideCharaImg", nullptr);
  }
}
