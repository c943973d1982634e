/*
 * Builds a scrolling grid of the player's cards that belong to the target girl, once, when the
 * node first enters the tree. A tap on a card button comes back through eventFromView, which
 * passes the card's ID to choose. That stores the choice and tells the parent scene before the
 * view slides out under the name "onBack", the same name the back button uses, so both ways out
 * end in one branch of eventFromView.
 */
#include "scenes/event/NodeLevelUpTargetList.h"

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "scenes/event/EventParts.h"
#include "scenes/story/StoryListFrame.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {
constexpr float kCellPitch = 120;
constexpr int kColumns = 7;
constexpr engine::Size kWindow{860, 420};
constexpr float kCardSize = 102;
}  // namespace

NodeLevelUpTargetList* NodeLevelUpTargetList::createWithParent(Base* scene) {
  return createForScene<NodeLevelUpTargetList>(scene);
}

void NodeLevelUpTargetList::onEnter() {
  BaseNode::onEnter();
  // A node can enter the tree more than once; without the flag the cards would be appended again
  // and a second layer built over the first.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  DataUser* user = DataUser::getInstance();
  target = user->levelUpEventTarget;
  const int girl = fieldOf(target, "GIRL_ID").asInt();
  for (const FieldMap& card : user->userChara_get()) {
    if (fieldOf(card, "GIRL_NO").asInt() == girl) cards.push_back(card);
  }
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* layer = storylist::addLayer(*this);
  layer->addChild(engine::LayerColor::create({30, 30, 30, 200}, visibleSize.width, visibleSize.height), 0);
  popup::addTouchBarrier(layer, popup::kBarrierLogLine);
  eventparts::addPicture(layer, "image/event/levelup/header_levelup_member.png", {cx - 328, cy + 270}, 3);
  eventparts::addButton(layer, "image/system/btn_back.png", {cx - 488, cy + 270}, 3, [this](engine::Ref* s) {
    slideOutOnBack(s, "onBack");
  });
  // Adding kColumns - 1 rounds up: 8 cards give 14 / 7 = 2 rows, 240 high, so the content keeps
  // the window's 420; 22 cards give 4 rows and 480.
  const float rows = static_cast<float>((cards.size() + kColumns - 1) / kColumns);
  const float height = std::max(kWindow.height, rows * kCellPitch);
  engine::ScrollView* view = eventparts::addListWindow(*this, layer, kWindow, height, {cx - kWindow.width / 2, cy - 260});
  for (size_t i = 0; i < cards.size(); ++i) {
    const FieldMap& card = cards[i];
    auto* button = NodeCommonCharaButton::createWithParent(
        parentScene, this, DataMaster::getInstance()->getCharaData(fieldOf(card, "CHARA_ID").asInt()), card, kCardSize);
    // The position comes from i, so a skipped card leaves its cell empty and the others stay where
    // they are.
    if (!button) continue;
    // Rows are counted down from the content's top. With a height of 420, i = 8 is column 1 of row
    // 1 and lands at 180, 240.
    button->setPosition(kCellPitch * static_cast<float>(i % kColumns) + kCellPitch / 2,
                        height - kCellPitch * static_cast<float>(i / kColumns) - kCellPitch / 2);
    view->getInnerContainer()->addChild(button, 1);
  }
}

void NodeLevelUpTargetList::choose(int userCharaId) {
  // A second tap during the slide-out would store another target and report it again.
  if (isAnimating) return;
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  FieldMap data = user->userLevelUpEventData_get(fieldOf(target, "ID").asInt(), fieldOf(target, "EVENT_ID").asInt());
  // This changes a local map only; the update call below hands it back to DataUser, and does so
  // before the scene hears of the choice.
  data["TARGET_CHARA_ID"] = userCharaId;
  user->userLevelUpEventData_update(data);
  parentScene->eventFromView("onLevelUpTargetSelect", nullptr);
  isAnimating = true;
  hideNodes("onBack");
}

void NodeLevelUpTargetList::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onBack") {
    parentScene->eventFromView("backToEventTopFromTargetSelect", nullptr);
    return;
  }
  auto* button = dynamic_cast<NodeCommonCharaButton*>(sender);
  if (name == "onCommonCharaTap" && button) choose(fieldOf(button->userCharaRow, "ID").asInt());
}
