/*
 * Lets the player spend a girl's items on raising the limit of one card. The state is small: steps
 * is what the card already has, use is the number of items chosen and added is what they would
 * bring. onPlus and onMinus change use within its bounds, then refreshCounts and
 * setLimitBreakStatus redraw from it. The start button only asks; the confirmation comes back
 * through eventFromView to doLimitBreak, which has the store write the change. gotoAnimation then
 * resets the choice so that the panel can be used again.
 */
#include "scenes/lesson/NodeGameLessonLimitBreak.h"

#include <tuple>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/CardGrowthStore.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/lesson/GameLessonTopScene.h"
#include "scenes/lesson/LessonParts.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

constexpr float kBlinkSeconds = 0.6f;
constexpr engine::Color3B kGrey{153, 153, 153};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// One cycle is a fade in and a fade out, 1.2 seconds together, and it repeats until the node's
// actions are stopped. Each call builds a new action, so every blinking node has its own.
engine::Action* blinking() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds)));
}

}  // namespace

NodeGameLessonLimitBreak* NodeGameLessonLimitBreak::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonLimitBreak>(scene);
}

void NodeGameLessonLimitBreak::onEnter() {
  BaseNode::onEnter();
  lessonparts::enterOnce(*this, isSetUp_, [this] {
    // setUpUi needs the girl's number for its pictures and the counts for its labels, so the
    // values are loaded first.
    initValues();
    setUpUi();
  });
}

void NodeGameLessonLimitBreak::initValues() {
  // Both rows are assigned together; girl and rarity come from the master row, steps from the
  // player's card.
  std::tie(card, master) = lessonparts::targetCard();
  girl = intOf(master, "NO");
  rarity = intOf(master, "RARE");
  steps = intOf(card, "LEVEL_LIMIT_BREAK");
  use = 0;
  added = 0;
  itemRow.clear();
  // If several rows carry this girl's number, the last one is kept. With no match itemRow stays
  // empty and itemId is 0.
  for (const FieldMap& row : DataMaster::getInstance()->getSubItemDetails(growth::kLimitBreakItemSystem)) {
    if (intOf(row, "GIRL_ID") == girl) itemRow = row;
  }
  itemId = itemRow.empty() ? 0 : intOf(itemRow, "ID");
  owned = lessonparts::ownedItem(itemId);
}

// The gain depends on the card's rarity as well as on the number of items, so the two need not be
// equal.
int NodeGameLessonLimitBreak::getUpLvByUseItem(int items) const { return growth::limitBreakSteps(rarity, items); }

void NodeGameLessonLimitBreak::setUpUi() {
  lessonparts::addLayer(*this, true);
  lessonparts::addDownloadedBackground(panelLayer, "image/bg/bg11.png", lessonparts::at(*this, 0, 0));
  lessonparts::addTopRow(*this, "image/lesson/header_limit.png", [this] { slideOutOnBack(nullptr, "onBack"); });
  lessonparts::addTargetCard(*this, card, -280.3f);
  startButton = lessonparts::addButton(panelLayer, "image/lesson/btn_limitopen_start.png", lessonparts::at(*this, 432, -280),
                                       [this](engine::Ref* s) { onLimitBreak(s); }, 3);
  slideLeftNodes.push_back(startButton);
  slideRightNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/txt_limititem.png", lessonparts::at(*this, 88, 210), 1));
  slideRightNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/icon_left.png", lessonparts::at(*this, -70, 0), 1));
  engine::Node* frame = lessonparts::addPicture(panelLayer, "image/lesson/popup_limitopen_item.png", lessonparts::at(*this, 232, -30), 1);
  slideRightNodes.push_back(frame);
  // The icons stand 20 apart, from x 174 for the first to 354 for the tenth. All are created now;
  // setLimitBreakStatus decides which show.
  for (int k = 0; k < kStepIcons; ++k) {
    stepIcons[static_cast<size_t>(k)] =
        lessonparts::addPicture(frame, engine::formatText("image/lesson/icon_itemmini_%d.png", girl), {174 + 20 * static_cast<float>(k), 330}, 1);
  }
  statusLayer = engine::Node::create();
  statusLayer->setPosition(435, 268);
  frame->addChild(statusLayer, 1);
  const engine::Size size = frame->getContentSize();
  lessonparts::addPicture(frame, engine::formatText("image/lesson/icon_item_%d.png", girl), {size.width / 2, size.height / 2 + 12}, 1);
  useLabel = Manager::getCommonLbl2(44);
  useLabel->setDimensions(510, 60);
  useLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  lessonparts::setColour(useLabel, lessonparts::kPink);
  useLabel->setAnchorPoint({0, 0});
  useLabel->setPosition(0, 63);
  frame->addChild(useLabel, 2);
  // The picture of the unusable button lies under the real one at the same spot, so hiding the
  // button uncovers it. The plus button works the same way.
  lessonparts::addPicture(frame, "image/live/btn_stamina_minus_no.png", {125, 98}, 1);
  minusButton = lessonparts::addButton(frame, "image/event/btn_exchange_minus.png", {125, 98}, [this](engine::Ref*) { onMinus(); }, 2);
  lessonparts::addPicture(frame, "image/event/btn_exchange_plus_no.png", {385, 98}, 1);
  plusButton = lessonparts::addButton(frame, "image/event/btn_exchange_plus.png", {385, 98}, [this](engine::Ref*) { onPlus(); }, 2);
  ownedLabel = lessonparts::label(18, lessonparts::kInk, {230, 30});
  ownedLabel->setAnchorPoint({0, 0});
  ownedLabel->setPosition(135, 17);
  frame->addChild(ownedLabel, 2);
  restLabel = lessonparts::label(18, lessonparts::kGain, {230, 30});
  restLabel->setAnchorPoint({0, 0});
  restLabel->setPosition(206, 17);
  frame->addChild(restLabel, 2);
  // Nothing is chosen yet, so minus starts hidden and disabled. The two settings are changed
  // together throughout.
  minusButton->setVisible(false);
  ui::setButtonEnabled(minusButton, false);
  // These two calls fill the labels and icons made above, so they must follow their creation.
  refreshCounts();
  setLimitBreakStatus();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameLessonLimitBreak::refreshCounts() {
  useLabel->setString(Manager::getCommaFormat(use));
  ownedLabel->setString(Manager::getCommaFormat(owned));
  // The rest does not go below 0, because onPlus stops at the stock: with 7 owned and 2 chosen it
  // shows 5.
  restLabel->setString(Manager::getCommaFormat(owned - use));
}

// Redraws all that depends on use, so it must run after each change of use or steps. With steps 3
// and added 2, five icons show, the fourth and fifth blink, and the text reads 5/10.
void NodeGameLessonLimitBreak::setLimitBreakStatus() {
  added = getUpLvByUseItem(use);
  for (int k = 0; k < kStepIcons; ++k) {
    engine::Node* icon = stepIcons[static_cast<size_t>(k)];
    // An icon may be in the middle of a fade. Without the stop and the full opacity, one that has
    // become a real step would go on blinking or stay half faded.
    icon->stopAllActions();
    icon->setOpacity(255);
    icon->setVisible(k < steps + added);
    if (k >= steps) icon->runAction(blinking());
  }
  // The button is only tinted grey, not disabled, which is why onLimitBreak tests use itself.
  ui::buttonItem(startButton)->setColor(use > 0 ? engine::Color3B::WHITE : kGrey);
  // The number and its total are built anew each time; removing the old labels keeps them from
  // piling up.
  statusLayer->removeAllChildren();
  engine::Label* now = lessonparts::label(18, added > 0 ? lessonparts::kPink : lessonparts::kInk, {100, 70}, engine::TextHAlignment::LEFT,
                                          std::to_string(steps + added));
  engine::Label* of = lessonparts::label(18, lessonparts::kInk, {100, 70}, engine::TextHAlignment::LEFT, "/10");
  now->setVerticalAlignment(engine::TextVAlignment::TOP);
  of->setVerticalAlignment(engine::TextVAlignment::TOP);
  statusLayer->addChild(now);
  statusLayer->addChild(of);
  Manager::setTextAlignMultiLbl({now, of}, {0, 0}, 2);
  if (added > 0) now->runAction(blinking());
}

void NodeGameLessonLimitBreak::onMinus() {
  if (use < 1) return;
  Manager::playSE(Manager::kSeNegative, false);
  --use;
  refreshCounts();
  // One item fewer leaves stock to choose from, so plus returns even if it was hidden at the full
  // count.
  plusButton->setVisible(true);
  ui::setButtonEnabled(plusButton, true);
  if (use < 1) {
    minusButton->setVisible(false);
    ui::setButtonEnabled(minusButton, false);
  }
  setLimitBreakStatus();
}

void NodeGameLessonLimitBreak::onPlus() {
  // Two limits apply. The stock ends the choice silently, while a step count that would not fit
  // the card gives the negative sound and leaves use as it was.
  if (use >= owned) return;
  if (!growth::limitBreakFits(rarity, steps, use + 1)) {
    Manager::playSE(Manager::kSeNegative, false);
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  ++use;
  refreshCounts();
  minusButton->setVisible(true);
  ui::setButtonEnabled(minusButton, true);
  // With 3 owned, the third press makes use 3 and hides plus; onMinus brings it back.
  if (use >= owned) {
    plusButton->setVisible(false);
    ui::setButtonEnabled(plusButton, false);
  }
  setLimitBreakStatus();
}

void NodeGameLessonLimitBreak::onLimitBreak(engine::Ref* sender) {
  if (use < 1) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  parentScene->showPopup({{"type", 1},
                          {"title", "確認"},
                          {"message", engine::formatText("%sを\n%d個使用して上限突破します。", fieldOf(itemRow, "NAME").asString().c_str(), use)},
                          {"negativeSelector", ""},
                          {"positiveSelector", "onLimitBreakConfirmed"}});
}

// The store reads the card afresh, so the cap a limit break starts from is the card's own
// now, and writes the steps and the items in one transaction.
void NodeGameLessonLimitBreak::doLimitBreak() {
  // use is read now, not when the question was asked, so it must not change while the popup is
  // open.
  const growth::Outcome outcome = growth::CardGrowthStore::limitBreak(intOf(card, "ID"), use);
  // After a refusal card, steps and use are as before, and the player can choose again.
  if (!outcome.done()) {
    engine::log("limit break refused (%d)", static_cast<int>(outcome.refusal));
    lessonparts::notice(*parentScene, "上限突破", "上限突破できませんでした。");
    return;
  }
  // Only card is renewed here; steps and owned keep their old values on screen until
  // gotoAnimation.
  card = DataUser::getInstance()->userChara_get(intOf(card, "ID"));
  if (auto* hub = dynamic_cast<GameLessonTopScene*>(parentScene)) hub->beginGrowthChain();
  DataServer::getInstance()->postPartyInfo();
}

void NodeGameLessonLimitBreak::gotoAnimation() {
  parentScene->eventFromView("updateListByLimitBreak", nullptr);
  parentScene->eventFromView("gotoLimitBreakAnimation", nullptr);
  // steps now includes the gain, so use has to go back to 0 before the redraw. Otherwise a card
  // going from 3 to 5 would show 7, with the same gain added twice.
  steps = intOf(card, "LEVEL_LIMIT_BREAK");
  use = 0;
  owned = lessonparts::ownedItem(itemId);
  refreshCounts();
  setLimitBreakStatus();
  // Back to the buttons' starting state, whatever the last choice had hidden.
  minusButton->setVisible(false);
  ui::setButtonEnabled(minusButton, false);
  plusButton->setVisible(true);
  ui::setButtonEnabled(plusButton, true);
}

void NodeGameLessonLimitBreak::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->eventFromView("backToCharaListFromLimitBreak", nullptr);
  } else if (name == "onLimitBreakConfirmed") {
    doLimitBreak();
  }
}
