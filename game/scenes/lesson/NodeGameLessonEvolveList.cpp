/*
 * Shows what evolving the lesson's target card takes and carries the evolution out once the player
 * confirms. Entering reads the card, its master row and the required items, then builds the
 * screen; building the item list also settles isItemsEnough, which the start button's picture and
 * its tap handler read. A tap passes the item and affection checks before the confirm popup opens,
 * and only that popup's yes button reaches doEvolve. A successful evolution refreshes the card,
 * tells the hub and posts the party report, while a refusal ends in a notice with the screen still
 * in place.
 */
#include "scenes/lesson/NodeGameLessonEvolveList.h"

#include <algorithm>
#include <tuple>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/CardGrowthStore.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/lesson/GameLessonTopScene.h"
#include "scenes/lesson/LessonParts.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

constexpr engine::Size kListWindow{440, 354};
// Three rows fill the window exactly: 3 * 118 = 354, the height in kListWindow. A change to either
// number alters how many rows fit without scrolling.
constexpr float kRowPitch = 118;
constexpr float kItemWidth = 88;
constexpr engine::Color3B kShortTint{153, 153, 153};
constexpr const char* kShortColour = "e70000";
constexpr float kConfirmButtonDrop = 240;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Scales the picture evenly by its width, so a 176-wide image gets 88 / 176 = 0.5 and the height
// follows. The width test avoids dividing by zero when the sprite has no size; it then keeps its
// own scale.
engine::Node* itemPicture(int itemId) {
  engine::Node* picture = ui::sprite(Manager::getPathServerItem(itemId));
  const float width = picture->getContentSize().width;
  if (width > 0) picture->setScale(kItemWidth / width);
  return picture;
}

}  // namespace

NodeGameLessonEvolveList* NodeGameLessonEvolveList::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonEvolveList>(scene);
}

void NodeGameLessonEvolveList::onEnter() {
  BaseNode::onEnter();
  // initValues has to run first, since setUpUi reads card, requiredItems and isLoveFull while it
  // builds.
  lessonparts::enterOnce(*this, isSetUp_, [this] {
    initValues();
    setUpUi();
  });
}

void NodeGameLessonEvolveList::initValues() {
  std::tie(card, master) = lessonparts::targetCard();
  isLoveFull = intOf(card, "LOVE") >= intOf(master, "SINMITSU_MAX");
  // The master row holds just a key, EVO_ITEM; the recipe row found under it is turned into a list
  // of ITEM_ID and ITEM_NUM pairs, which both the list and the popup walk.
  requiredItems = growth::evolutionItems(DataMaster::getInstance()->getEvoItems(intOf(master, "EVO_ITEM")));
}

void NodeGameLessonEvolveList::setUpUi() {
  lessonparts::addLayer(*this, true);
  lessonparts::addPicture(panelLayer, "image/bg/bg56.png", lessonparts::at(*this, 0, 0), 0);
  lessonparts::addTopRow(*this, "image/lesson/header_lecture.png", [this] { slideOutOnBack(nullptr, "onBack"); });
  lessonparts::addTargetCard(*this, card, -280.5f);
  slideRightNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/txt_needitem.png", lessonparts::at(*this, 72, 210), 1));
  slideRightNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/icon_left.png", lessonparts::at(*this, -70, -10), 1));
  slideRightNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/frame_lecture_item.png", lessonparts::at(*this, 222, -8), 1));
  // Must come before the button below: the loop inside clears isItemsEnough on a shortage, and the
  // button's picture is chosen once, from that flag and isLoveFull.
  setUpList();
  // The "off" picture doesn't disable the button. It still calls onSalePopup, which explains by a
  // notice what is lacking.
  evolveButton = lessonparts::addButton(panelLayer,
                                        isItemsEnough && isLoveFull ? "image/lesson/btn_evo_start_on.png" : "image/lesson/btn_evo_start_off.png",
                                        lessonparts::at(*this, 392, -270), [this](engine::Ref* s) { onSalePopup(s); }, 3);
  slideLeftNodes.push_back(evolveButton);
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameLessonEvolveList::setUpList() {
  // Never lower than the window, so a short list still starts at its top edge: 2 items keep 354,
  // while 4 items give 472 and scroll.
  const float height = std::max(kListWindow.height, kRowPitch * static_cast<float>(requiredItems.size()));
  engine::Node* inner = engine::Node::create();
  inner->setContentSize({kListWindow.width, height});
  for (size_t i = 0; i < requiredItems.size(); ++i) {
    const int itemId = intOf(requiredItems[i], "ITEM_ID");
    const int need = intOf(requiredItems[i], "ITEM_NUM");
    const int owned = lessonparts::ownedItem(itemId);
    engine::Node* row = ui::sprite(Manager::getPathServerImage("image/lesson/frame_needitem.png"));
    // Y grows upwards, so rows are placed down from the top by their centres. With 4 items (height
    // 472) the first sits at 413 and the last at 59.
    row->setPosition(205, height - kRowPitch * static_cast<float>(i) - kRowPitch / 2);
    inner->addChild(row);
    engine::Node* picture = itemPicture(itemId);
    picture->setPosition(68, 55);
    row->addChild(picture, 1);
    // With the anchor at the lower left, the given point is the corner of the text box, not its
    // centre, whatever the alignment.
    const auto text = [row](const std::string& value, int size, const char* colour, engine::TextHAlignment align, const engine::Vec2& at,
                            const engine::Size& box) {
      engine::Label* label = lessonparts::label(size, colour, box, align, value);
      label->setAnchorPoint({0, 0});
      label->setPosition(at);
      row->addChild(label, 1);
    };
    text(fieldOf(DataMaster::getInstance()->getSubItemData(itemId), "NAME").asString(), 20, lessonparts::kInk,
         engine::TextHAlignment::LEFT, {133, 54}, {300, 30});
    text(std::to_string(owned), 15, owned < need ? kShortColour : lessonparts::kInk, engine::TextHAlignment::RIGHT, {68, 12}, {300, 30});
    text(std::to_string(need), 20, lessonparts::kInk, engine::TextHAlignment::LEFT, {200, 14}, {80, 30});
    // One short item is enough to clear the flag for the whole list, and no later row sets it
    // again. Owning exactly the needed number counts as enough.
    if (owned < need) {
      picture->setColor(kShortTint);
      isItemsEnough = false;
    }
  }
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setContentSize(kListWindow);
  view->setAnchorPoint({0, 0});
  view->setPosition(234 + (visibleSize.width - kListWindow.width) / 2, visibleSize.height / 2 - 190);
  view->addChild(inner);
  // The scrollable area has to be given the full height of the rows before jumpToTop, as the top
  // is worked out from it.
  view->setInnerContainerSize(inner->getContentSize());
  view->jumpToTop();
  panelLayer->addChild(view, 2);
  slideRightNodes.push_back(view);
}

// Items are checked before affection, so a card lacking both reports the items first.
void NodeGameLessonEvolveList::onSalePopup(engine::Ref* sender) {
  // Captures by reference are fine here because refuse is called only within this method, while
  // sender is still in scope.
  const auto refuse = [&](const char* title, const char* message) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(sender));
    lessonparts::notice(*parentScene, title, message);
  };
  if (!isItemsEnough) {
    refuse("アイテム不足", "進化レクチャーに必要な\nアイテムが不足しています。");
    return;
  }
  if (intOf(card, "LOVE") < growth::evolutionLoveCap(card, master)) {
    refuse("親密度不足", "覚醒するには親密度を最大にする必要があります");
    return;
  }
  // A second tap while the popup is up is dropped before any sound or effect. Both popup buttons
  // clear the flag again; a new way of closing it must do the same, or the start button stays
  // dead.
  if (isConfirmOpen) return;
  isConfirmOpen = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  openConfirm();
}

void NodeGameLessonEvolveList::openConfirm() {
  const popup::Frame frame = popup::open(this, kConfirmTag);
  popup::scaleIn(frame.content);
  engine::Node* picture = lessonparts::addPicture(frame.content, "image/lesson/popup_lecture_start.png", lessonparts::at(*this, 0, 0), 1);
  engine::Node* mini = NodeCommonCharaButton::createCardWithShadowMini(intOf(card, "CHARA_ID"), intOf(card, "STATUS"));
  mini->setPosition(180, 146);
  picture->addChild(mini, 1);
  for (size_t i = 0; i < requiredItems.size(); ++i) {
    // Three items to a row, 90 apart, with rows 130 apart. The division is on integers, so index 4
    // lands in column 1 of row 1, at (510, 95).
    const engine::Vec2 at{420 + 90 * static_cast<float>(i % 3), 225 - 130 * static_cast<float>(i / 3)};
    engine::Node* item = itemPicture(intOf(requiredItems[i], "ITEM_ID"));
    item->setPosition(at);
    picture->addChild(item, 1);
    engine::Node* countFrame = lessonparts::addPicture(picture, "image/lesson/frame_itemnum.png", at + engine::Vec2{0, -56}, 1);
    // Shows the number the evolution takes, not the number owned.
    engine::Label* count = lessonparts::label(14, lessonparts::kInk, {80, 20}, engine::TextHAlignment::CENTER,
                                              std::to_string(intOf(requiredItems[i], "ITEM_NUM")) + "個");
    count->setAnchorPoint({0, 0});
    count->setPosition(0, (countFrame->getContentSize().height - 20) / 2);
    countFrame->addChild(count);
  }
  popup::addButton(frame.content, "image/system/btn_no.png", lessonparts::at(*this, -100, -kConfirmButtonDrop), [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kConfirmTag);
    isConfirmOpen = false;
  });
  popup::addButton(frame.content, "image/system/btn_yes.png", lessonparts::at(*this, 100, -kConfirmButtonDrop), [this] {
    Manager::playSE(Manager::kSePositive, false);
    // The popup goes and its flag is cleared before doEvolve, so a refusal notice isn't shown over
    // it and the player can try again.
    removeChildByTag(kConfirmTag);
    isConfirmOpen = false;
    doEvolve();
  });
}

// The store evolves the card in one transaction, consuming the items; the party report's
// completion leads the hub to the animation.
void NodeGameLessonEvolveList::doEvolve() {
  const growth::Outcome outcome = growth::CardGrowthStore::evolve(intOf(card, "ID"));
  if (!outcome.done()) {
    engine::log("evolution refused (%d)", static_cast<int>(outcome.refusal));
    lessonparts::notice(*parentScene, "進化", "進化できませんでした。");
    return;
  }
  // The local row predates the evolution, so it is read again by the same ID.
  card = DataUser::getInstance()->userChara_get(intOf(card, "ID"));
  // The hub is told before the report is posted, so it is already prepared when the completion
  // arrives. Under another kind of parent scene this step is skipped and the report still goes
  // out.
  if (auto* hub = dynamic_cast<GameLessonTopScene*>(parentScene)) hub->beginGrowthChain();
  DataServer::getInstance()->postPartyInfo();
}

void NodeGameLessonEvolveList::eventFromView(std::string name, engine::Ref*) {
  // Translates the back slide's event into the name the parent scene handles; other names are
  // ignored here.
  if (name == "onBack") parentScene->eventFromView("backToCharaListFromEvolve", nullptr);
}
