/*
 * Builds the item list from the master data and carries out what a row's use button stands for.
 * init leads to setUpUi, which fills rows once, and a row's index in rows is also the tag that
 * leads from a pressed button back to its data. Uses that need an answer open a popup on the
 * parent scene, and the answer returns by name through eventFromView. lastUsedIndex carries the
 * pressed row across that gap, so onUse sets it before any popup opens.
 */
#include "scenes/menu/NodeGameMenuItemList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/Base.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/menu/SettingsFrame.h"

namespace {

constexpr int kSubItemCategory = 0;
constexpr int kTimeLimitCategory = 1;
constexpr int kTimeLimitItemType = 4;
constexpr int kUrTicket = 2;
constexpr int kMemberLimit = 990;
constexpr const char* kRed = "ea0000";
constexpr const char* kInk = "363636";

// Compared with the SYSTEM field of a master row. kGachaTicket takes effect in onUseTimeLimit, the
// other values in onUse, where kGachaTicket would fall to the default case and do nothing.
enum System { kEvolution = 1, kStamina = 2, kTraining = 3, kMemberBox = 4, kGachaTicket = 5, kUrTicketMini = 6, kLimitBreak = 7 };
constexpr int kEvolutionScene = 63;
constexpr int kTrainingScene = 62;
constexpr int kLimitBreakScene = 64;
constexpr int kGachaScene = 50;

// The event name in here must stay the one that eventFromView hands on to the parent scene.
const itemframe::Layout kLayout{"image/another/header_item.png", "image/another/btn_tocoijn.png", "onShowCoinExchange", "image/another/popup_2.png",
                                40, 470, 280};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// A null sender or one that is not a node gives -1, which the range checks of both use handlers
// turn away.
int tagOf(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  return node ? node->getTag() : -1;
}

// A sub item is looked up in the user data on each call, so a changed count shows at once. A
// time-limited row answers from the COUNT that listRows stored, which stays as it was when the
// list was built.
int heldOf(const FieldMap& row) {
  if (intOf(row, "ITEM_CATEGORY") == kTimeLimitCategory) return intOf(row, "COUNT");
  return intOf(DataUser::getInstance()->userItem_get(intOf(row, "ID")), "ITEM_NUM");
}

}  // namespace

NodeGameMenuItemList* NodeGameMenuItemList::createWithParent(Base* scene) {
  return createForScene<NodeGameMenuItemList>(scene);
}

bool NodeGameMenuItemList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  initValues();
  setUpUi();
  return true;
}

void NodeGameMenuItemList::initValues() {}

FieldMapList NodeGameMenuItemList::listRows() {
  DataMaster* master = DataMaster::getInstance();
  DataUser* user = DataUser::getInstance();
  FieldMapList all;
  // The loop variable is a copy, so the fields written here and below stay out of the master data.
  for (FieldMap row : master->getSubItemData()) {
    if (intOf(row, "ITEM_CATEGORY") != kSubItemCategory) continue;
    // ORDER is stored back as an int in both loops, so that the sort gets one kind of value from
    // both sources.
    row["ORDER"] = intOf(row, "ORDER");
    all.push_back(std::move(row));
  }
  for (FieldMap row : master->getTimeLimitItemData()) {
    if (intOf(row, "ITEM_CATEGORY") != kTimeLimitCategory) continue;
    row["ORDER"] = intOf(row, "ORDER");
    // A time-limited item has no stored number: the count is the number of entries the user holds
    // for that ID, so three entries give 3 and none gives 0.
    row["COUNT"] = static_cast<int>(user->userTimeLimitItem_get(intOf(row, "ID")).size());
    all.push_back(std::move(row));
  }
  return DataUser::sortData(all, "ORDER", true);
}

// rows has to be filled first, because its size goes into the frame, and listContainer has to be
// set before setUpList adds the rows to it.
void NodeGameMenuItemList::setUpUi() {
  rows = listRows();
  engine::ScrollView* view = itemframe::build(
      *this, kLayout, static_cast<int>(rows.size()), [this](engine::Ref* s) { onBack(s); });
  listContainer = view->getInnerContainer();
  setUpList();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameMenuItemList::setUpList() {
  for (size_t i = 0; i < rows.size(); ++i) {
    const int index = static_cast<int>(i);
    const FieldMap& row = rows[i];
    const bool timeLimited = intOf(row, "ITEM_CATEGORY") == kTimeLimitCategory;
    engine::Node* frame = itemframe::addRowFrame(listContainer, "image/another/frame_itemsell.png", index);
    const int id = intOf(row, "ID");
    engine::Node* icon = ui::sprite(timeLimited ? Manager::getPathServerItem(kTimeLimitItemType, id) : Manager::getPathServerItem(id));
    icon->setPosition(64, 60);
    frame->addChild(icon, 1);
    frame->addChild(itemframe::rowLabel(20, {300, 30}, engine::TextHAlignment::LEFT, kRed, {118, 70},
                                        fieldOf(row, "NAME").asString()));
    engine::Label* desc = itemframe::rowLabel(16, {200, 60}, engine::TextHAlignment::LEFT, kInk, {118, 14},
                                              fieldOf(row, "DESC").asString());
    desc->setLineHeight(20);
    frame->addChild(desc);
    // The count label is tagged with the row index so that showHeldCount can find it again. For
    // row 3 it looks for frame 103 in the container and then for child 3 in that frame.
    frame->addChild(itemframe::rowLabel(15, {300, 30}, engine::TextHAlignment::RIGHT, kInk, {130, 62},
                                        std::to_string(heldOf(row))),
                    0, index);
    // timeLimited is captured by value because it belongs to one pass of the loop, while the
    // button can be pressed long after it.
    engine::Node* use = settingsframe::button(
        "image/another/btn_use.png",
        [this, timeLimited](engine::Ref* s) { timeLimited ? onUseTimeLimit(s) : onUse(s); }, index);
    use->setPosition(384, 36);
    frame->addChild(use);
  }
}

// Looks the held item up again at the press instead of relying on the number shown. An item
// without a user entry does nothing. The three lesson systems change scene without a look at
// ITEM_NUM, while stamina items and the Mini need a sufficient count: 7 Mini do nothing, 8 open
// the question.
void NodeGameMenuItemList::onUse(engine::Ref* button) {
  const int index = tagOf(button);
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  lastUsedIndex = index;
  engine::log("tag %d", index);
  const FieldMap& row = rows[static_cast<size_t>(index)];
  const int id = intOf(row, "ID");
  const FieldMap held = DataUser::getInstance()->userItem_get(id);
  if (held.empty()) return;
  switch (intOf(row, "SYSTEM")) {
    case kEvolution: Manager::gotoScene(kEvolutionScene); break;
    case kTraining: Manager::gotoScene(kTrainingScene); break;
    case kLimitBreak: Manager::gotoScene(kLimitBreakScene); break;
    case kStamina:
      if (intOf(held, "ITEM_NUM") > 0) useStaminaItem(id);
      break;
    case kMemberBox: useBoxTicket(id); break;
    case kUrTicketMini:
      if (intOf(held, "ITEM_NUM") >= kUrTicketMiniCount) askUrTicketExchange(id);
      break;
    default: break;
  }
}

void NodeGameMenuItemList::tell(const char* title, const char* message) {
  parentScene->showPopup({{"type", 0}, {"title", title}, {"message", message}, {"positiveSelector", ""}});
}

// Only a value below the maximum opens the use popup. With a maximum of 100, 99 opens it, 100
// brings the notice that stamina is full and 120 the one that it is above the maximum.
void NodeGameMenuItemList::useStaminaItem(int itemId) {
  Manager::playSE(Manager::kSePositive, false);
  const DataUser* user = DataUser::getInstance();
  if (user->userStamina == user->userStaminaMax) {
    tell("スタミナ回復", "スタミナがMAXの為\n回復できません。");
  } else if (user->userStamina > user->userStaminaMax) {
    tell("スタミナ回復", "スタミナがMAXを超えている\nため、回復できません。");
  } else {
    parentScene->showUseStaminaRecoverItemPopup(itemId);
  }
}

// The limit itself is already too high: a USER_CARD_MAX of 989 opens the popup, 990 brings the
// notice.
void NodeGameMenuItemList::useBoxTicket(int itemId) {
  Manager::playSE(Manager::kSePositive, false);
  if (intOf(DataUser::getInstance()->userInfo_get(), "USER_CARD_MAX") < kMemberLimit) {
    parentScene->showUseBoxUpItemPopup(itemId);
  } else {
    tell("上限開放", "既にメンバー数の\n上限は最大です。");
  }
}

// Only asks. The ID is not needed, since exchangeUrTicketMini takes the item from lastUsedIndex
// once the answer arrives. The message spells out the number 8, so it has to change together with
// kUrTicketMiniCount.
void NodeGameMenuItemList::askUrTicketExchange(int) {
  Manager::playSE(Manager::kSePositive, false);
  parentScene->showPopup({{"type", 1},
                          {"title", "URガチャチケットMini"},
                          {"message", "URガチャチケットMini8枚を\nURガチャチケットに交換しますか？"},
                          {"positiveSelector", "onExchangeUrTicketMini"},
                          {"negativeSelector", ""}});
}

// Leads to the gacha scene for a held gacha ticket; a row with a COUNT of 0 or another SYSTEM
// ignores the press without a sound. lastUsedIndex is left alone, as no popup answer follows.
void NodeGameMenuItemList::onUseTimeLimit(engine::Ref* button) {
  const int index = tagOf(button);
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  const FieldMap& row = rows[static_cast<size_t>(index)];
  if (intOf(row, "COUNT") == 0 || intOf(row, "SYSTEM") != kGachaTicket) return;
  Manager::playSE(Manager::kSePositive, false);
  Manager::gotoScene(kGachaScene);
}

void NodeGameMenuItemList::onBack(engine::Ref* button) { slideOutOnBack(button, "backToTopFromItemList"); }

void NodeGameMenuItemList::showHeldCount(int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  engine::Node* frame = listContainer->getChildByTag(100 + index);
  if (!frame) return;
  ui::setText(frame->getChildByTag(index), std::to_string(heldOf(rows[static_cast<size_t>(index)])));
}

// A ticket that has reached its cap would be lost: the Mini stay then. The Mini and the
// ticket change hands in one change.
void NodeGameMenuItemList::exchangeUrTicketMini() {
  // Checked here again because the call comes from a popup answer or a retry, not straight from
  // the button.
  if (lastUsedIndex < 0 || lastUsedIndex >= static_cast<int>(rows.size())) return;
  DataUser* user = DataUser::getInstance();
  const int cap = intOf(DataMaster::getInstance()->getTimeLimitItemData(kUrTicket), "MAX");
  // The cap counts only once the tutorial is over. With a cap of 10, a player holding 9 goes on to
  // the exchange and one holding 10 gets the notice and keeps the Mini.
  if (user->isTutorialEnd && user->getCurrentItemCountByType(kTimeLimitItemType, kUrTicket) >= cap) {
    engine::log("UR gacha ticket at its cap of %d: no exchange", cap);
    tell("URガチャチケットMini", "URガチャチケットの所持数が\n上限のため交換できません。");
    return;
  }
  constexpr int kCountedItemType = 1;
  const FieldMap mini = {{"ITEM_TYPE", kCountedItemType},
                         {"ITEM_ID", intOf(rows[static_cast<size_t>(lastUsedIndex)], "ID")},
                         {"ITEM_NUM", kUrTicketMiniCount}};
  // A false result opens the storage popup, whose callback runs this whole method again, so the
  // cap is tested afresh before the second attempt.
  if (!user->exchangeItem(mini, {{"ITEM_TYPE", kTimeLimitItemType}, {"ITEM_ID", kUrTicket}, {"ITEM_NUM", 1}})) {
    parentScene->showStorageFullPopup([this] { exchangeUrTicketMini(); });
  }
}

// Popup answers and this node's own leave events arrive here by name. The first two refresh the
// count of the row used last; the leave events go on to the parent scene, and other names are
// ignored.
void NodeGameMenuItemList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onStaminaRecoveredByItem" || name == "onMemberUpedByItem") {
    engine::log("use item tag %d", lastUsedIndex);
    showHeldCount(lastUsedIndex);
  } else if (name == "onExchangeUrTicketMini") {
    exchangeUrTicketMini();
  } else if ((name == "backToTopFromItemList" || name == "onShowCoinExchange") && parentScene) {
    parentScene->eventFromView(name, nullptr);
  }
}
