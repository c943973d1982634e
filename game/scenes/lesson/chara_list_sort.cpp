// NodeGameLessonCharaList: the order and the filters of the shown cards, the evolution
// list's three-way filter, the sort button's picture, the status line each key shows, and
// the sort and filter popup that edits working copies until its decide button.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "widgets/CardGrid.h"
#include "widgets/GirlChooser.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

constexpr int kDescending = 1;
// Switch k carries the tag 1000 + k, so switch 3 is found under 1003. The reset button relies on
// this to reach every switch again and redraw it.
constexpr int kSwitchTagBase = 1000;
constexpr float kCursorSeconds = 0.1f;
// The ascending and descending buttons stand this far left and right of the page's middle.
constexpr float kOrderShift = 80;
// The first index is the button's tag, which is also the evolveFilter value it stands for; the
// second is 0 for the off picture and 1 for the on picture.
constexpr const char* kEvolveFilterPictures[3][2] = {
    {"image/lesson/btn_lecture_top_left_off.png", "image/lesson/btn_lecture_top_left_on.png"},
    {"image/lesson/btn_lecture_top_center_off.png", "image/lesson/btn_lecture_top_center_on.png"},
    {"image/lesson/btn_lecture_top_right_off.png", "image/lesson/btn_lecture_top_right_on.png"}};
// Key k stands at these points of the sort page.
constexpr engine::Vec2 kKeyAt[charalist::kSortKeyCount] = {{-200, 90}, {0, 90},  {200, 90}, {-200, 10}, {0, 10},
                                                           {200, 10},  {-240, -70}, {-80, -70}, {80, -70}, {240, -70}};
// The switches stand in three rows: the types, the rarities, the evolution states.
constexpr float kSwitchX[charalist::kSwitchCount] = {-160, 0, 160, -240, -80, 80, 240, -160, 0, 160};
// Three types, four rarities and three evolution states. The index is the switch number used for
// kSwitchX, filter.off and the numbered pictures as well, so a new or moved switch has to change
// in all of them together.
constexpr int kSwitchRowOf[charalist::kSwitchCount] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2};
constexpr float kSwitchRowY[3] = {20, -40, -100};
// Without the girl chooser the rows stand 70 apart instead of 60, which lifts them by 40, 30 and
// 20.
constexpr float kOneGirlSwitchRowY[3] = {60, -10, -80};
// Positions in the sort key list whose status line is not a plain column of the card row.
enum StatusKey { kByType = 1, kByLevel = 3, kByLove = 4 };
// Indexed by sort key: key 7 reads VOCAL. Entries 0, 1, 3 and 4 are not read, because
// statusLabelOf deals with those keys before it comes to the table.
constexpr const char* kStatusColumns[charalist::kSortKeyCount] = {"", "", "RARE", "", "LOVE", "TOTAL", "LIFE", "VOCAL", "PERFORM", "VISUAL"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Compares each item the card's evolution needs with the user's own stack of it. The first item
// that is missing or too few decides: 3 needed and 2 owned gives false. A card whose item list is
// empty passes.
bool itemsEnough(const FieldMap& card) {
  const FieldMapList items = growth::evolutionItems(DataMaster::getInstance()->getEvoItems(intOf(card, "EVO_ITEM")));
  for (const FieldMap& item : items) {
    const FieldMap owned = DataUser::getInstance()->userItem_get(intOf(item, "ITEM_ID"));
    if (owned.empty() || intOf(owned, "ITEM_NUM") < intOf(item, "ITEM_NUM")) return false;
  }
  return true;
}

// The pictures are numbered from 1, so switch 0 turned off shows btn_sort2_off1.png.
std::string switchPicture(int k, bool off) {
  return engine::formatText(off ? "image/lesson/btn_sort2_off%d.png" : "image/lesson/btn_sort2_on%d.png", k + 1);
}

}  // namespace

// Picks the filter the evolution list opens with. It starts at kAllCards, rises to kLoveFull once
// a card with STATUS 0 has its LOVE at the maximum, and to kCanEvolve once such a card also has
// its items. In other modes it stays kAllCards.
void NodeGameLessonCharaList::prepareEvolveFilter() {
  DataUser* user = DataUser::getInstance();
  user->evolveFilterType = charalist::kAllCards;
  if (mode == kEvolve) {
    // The rows are taken by reference because the item flag is written into the user's joined list
    // itself. The loop has no early exit, since every row needs its flag even after the filter is
    // settled.
    for (FieldMap& row : user->joinUserCharaList) {
      const bool enough = itemsEnough(row);
      row["EVOLVE_ITEM_ENOUGH"] = enough;
      // The last test keeps a kCanEvolve already found: without it, a later card with full LOVE
      // but too few items would set the filter back to kLoveFull.
      if (intOf(row, "STATUS") != 0 || intOf(row, "LOVE") < intOf(row, "SINMITSU_MAX") ||
          user->evolveFilterType == charalist::kCanEvolve) {
        continue;
      }
      engine::log(enough ? "進化可能OK" : "親密度MAXだけOK");
      user->evolveFilterType = enough ? charalist::kCanEvolve : charalist::kLoveFull;
    }
  }
  evolveFilter = user->evolveFilterType;
}

// Refills shown from order_ with the current key, order and filters. The cards on screen are not
// touched here; onSortConditionChange rebuilds them afterwards.
void NodeGameLessonCharaList::setSortData() {
  shown = order_->filtered(order_->sorted(sortKey, sortOrder == kDescending, mode), filter, mode, evolveFilter);
  // An empty result is kept as it is and the popup only tells the user; the conditions are not
  // rolled back.
  if (shown.empty()) {
    parentScene->showPopup({{"type", 0},
                            {"title", "絞り込み結果"},
                            {"message", "該当するメンバーがいません。\n条件を変えて下さい。"},
                            {"positiveSelector", ""}});
  }
}

// Stores the conditions in DataUser, then applies them. setSortData has to run before
// updateListOrder, so that the list is laid out from the new cards, and clearList between them
// removes the old ones.
void NodeGameLessonCharaList::onSortConditionChange() {
  DataUser* user = DataUser::getInstance();
  user->charaListSortType = sortKey;
  user->charaListSortOrder = sortOrder;
  user->charaListFilterCharaId = filter.girl;
  // The addresses follow the switch numbers, so switch 3 is stored in charaListFilterRare1Off. Two
  // entries exchanged here would save one switch's state under another's name.
  bool* fields[charalist::kSwitchCount] = {
      &user->charaListFilterCuteOff,         &user->charaListFilterCoolOff,         &user->charaListFilterFineOff,
      &user->charaListFilterRare1Off,        &user->charaListFilterRare2Off,        &user->charaListFilterRare3Off,
      &user->charaListFilterRare4Off,        &user->charaListFilterBeforeEvolveOff, &user->charaListFilterAfterEvolveOff,
      &user->charaListFilterAfterAwakeOff};
  for (int k = 0; k < charalist::kSwitchCount; ++k) *fields[k] = filter.off[static_cast<size_t>(k)];
  user->evolveFilterType = evolveFilter;
  setSortData();
  clearList();
  updateListOrder();
}

// In the evolution list the three filter buttons end here and their choice applies at once; in the
// other modes the button just opens the popup.
void NodeGameLessonCharaList::onSort(engine::Ref* sender) {
  if (mode != kEvolve) {
    openSortPopup();
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  // The tag sits on the button node, and the sender is the item inside it, hence the step to the
  // parent. A sender that is no node, or has no parent, selects kAllCards.
  evolveFilter = item && item->getParent() ? item->getParent()->getTag() : charalist::kAllCards;
  onSortConditionChange();
}

void NodeGameLessonCharaList::setSortBtnImage() {
  if (mode == kEvolve) {
    for (int tag = 0; tag < 3; ++tag) {
      ui::setButtonImage(ui::buttonItem(evolveFilterButtons[static_cast<size_t>(tag)]),
                         Manager::getPathServerImage(kEvolveFilterPictures[tag][tag == evolveFilter ? 1 : 0]));
    }
    return;
  }
  // A key outside the list shows the picture of key 0. Pictures are numbered from 2, so key 3 with
  // a nonzero sortOrder gives btn_sort_down5.png.
  const int key = sortKey >= 1 && sortKey < charalist::kSortKeyCount ? sortKey : 0;
  const char* pattern = sortOrder != 0 ? "image/lesson/btn_sort_down%d.png" : "image/lesson/btn_sort_up%d.png";
  ui::setButtonImage(ui::buttonItem(sortButton), Manager::getPathServerImage(engine::formatText(pattern, key + 2)));
}

void NodeGameLessonCharaList::statusLabelOf(NodeCommonCharaButton* button, const FieldMap& row) {
  // The evolution list shows levels whatever sort key is stored, as key 0 leads to the level text.
  const int key = mode == kEvolve ? 0 : sortKey;
  // This branch also catches negative keys and keys past the end, so the table lookup in the last
  // branch stays within its bounds.
  if (key <= kByType || key == kByLevel || key >= charalist::kSortKeyCount) {
    button->setLvText(engine::formatText("Lv.%d/%d", intOf(row, "LEVEL"), DataMaster::getInstance()->getMaxLevelByRareForUser(row)));
  } else if (key == kByLove) {
    // The LOVE maximum depends on STATUS: nonzero reads EVO_SINMITSU_MAX. A LOVE of 30 with a
    // maximum of 50 shows as 30/50.
    const int cap = intOf(row, intOf(row, "STATUS") != 0 ? "EVO_SINMITSU_MAX" : "SINMITSU_MAX");
    button->setStatusText(engine::formatText("%d/%d", intOf(row, "LOVE"), cap));
  } else {
    button->setStatusText(std::to_string(intOf(row, kStatusColumns[key])));
  }
}

void NodeGameLessonCharaList::openSortPopup() {
  // A second tap while the popup is open must not stack another one on it.
  if (getChildByTag(kSortPopupTag)) return;
  // Decided, the working copies apply; closed, they wait for the next opening.
  const auto [sortPage, filterPage] = cardgrid::openSortPopup(*this, [this] { onSortConditionChange(); closeSortPopup(); },
                                                              [this] { closeSortPopup(); });
  buildSortPage(sortPage);
  buildFilterPage(filterPage);
}

// Removing the tagged child is what lets openSortPopup run again. The chooser was built on the
// filter page, so it is dropped together with it; sortKey, sortOrder and filter stay.
void NodeGameLessonCharaList::closeSortPopup() {
  removeChildByTag(kSortPopupTag);
  girlChooser_.reset();
}

void NodeGameLessonCharaList::buildSortPage(engine::Node* sortPage) {
  const engine::Vec2 pageCentre{sortPage->getContentSize().width / 2, sortPage->getContentSize().height / 2};
  // The clamp protects the table index only: a sortKey of 12 puts the cursor on key 9 and remains
  // 12 until a key is tapped.
  engine::Node* keyCursor = lessonparts::addPicture(sortPage, "image/another/frame_active.png", pageCentre + kKeyAt[std::clamp(sortKey, 0, 9)], 2);
  for (int key = 0; key < charalist::kSortKeyCount; ++key) {
    lessonparts::addButton(sortPage, engine::formatText("image/lesson/btn_sort1_%d.png", key + 2), pageCentre + kKeyAt[key],
                           [this, key, keyCursor, pageCentre](engine::Ref*) {
                             Manager::playSE(Manager::kSePositive, false);
                             sortKey = key;
                             keyCursor->runAction(engine::MoveTo::create(kCursorSeconds, pageCentre + kKeyAt[key]));
                           }, 1);
  }
  lessonparts::addPicture(sortPage, "image/lesson/line_popup.png", pageCentre + engine::Vec2{0, -120}, 1);
  const engine::Vec2 upAt = pageCentre + engine::Vec2{-kOrderShift, -160};
  const engine::Vec2 downAt = pageCentre + engine::Vec2{kOrderShift, -160};
  engine::Node* orderCursor = lessonparts::addPicture(sortPage, "image/another/frame_active.png", sortOrder == kDescending ? downAt : upAt, 2);
  // Each tuple holds a button's picture, the sortOrder value it sets and its place.
  for (const auto& [image, value, where] : {std::tuple{"image/another/btn_sort1_up.png", 0, upAt},
                                            std::tuple{"image/another/btn_sort1_down.png", kDescending, downAt}}) {
    // The value and the place are copied into the handler by init-capture: the bound names end
    // with each turn of the loop, while the handler runs later.
    lessonparts::addButton(sortPage, image, where, [this, value = value, where = where, orderCursor](engine::Ref*) {
      Manager::playSE(Manager::kSePositive, false);
      sortOrder = value;
      orderCursor->runAction(engine::MoveTo::create(kCursorSeconds, where));
    }, 1);
  }
}

void NodeGameLessonCharaList::buildFilterPage(engine::Node* filterPage) {
  const engine::Vec2 pageCentre{filterPage->getContentSize().width / 2, filterPage->getContentSize().height / 2};
  // The level-up event's list holds one girl's cards: its page has no chooser and lifts the switches.
  const bool oneGirl = mode == kLevelUpTarget;
  // With one girl's cards girlChooser_ stays null, and the reset button below goes by that.
  if (!oneGirl) girlChooser_ = std::make_unique<GirlChooser>(*this, filterPage, filter.girl);
  for (int k = 0; k < charalist::kSwitchCount; ++k) {
    // Switch 5 lies in row 1, at x 80 and y -40, or y -10 on the page without a chooser.
    const engine::Vec2 at{kSwitchX[k], (oneGirl ? kOneGirlSwitchRowY : kSwitchRowY)[kSwitchRowOf[k]]};
    lessonparts::addButton(filterPage, switchPicture(k, filter.off[static_cast<size_t>(k)]), pageCentre + at,
                           [this, k](engine::Ref* sender) {
                             Manager::playSE(Manager::kSePositive, false);
                             // A reference into filter, so the flip is kept and the picture is
                             // chosen from the new value.
                             bool& off = filter.off[static_cast<size_t>(k)];
                             off = !off;
                             ui::setButtonImage(dynamic_cast<engine::Node*>(sender), Manager::getPathServerImage(switchPicture(k, off)));
                           }, 1, kSwitchTagBase + k);
  }
  lessonparts::addButton(filterPage, "image/another/btn_reset.png", pageCentre + engine::Vec2{110, -170},
                         [this, filterPage](engine::Ref*) {
                           Manager::playSE(Manager::kSeNegative, false);
                           // Clears every off flag, which turns all switches on; the loop then
                           // brings their pictures into line.
                           filter.off = {};
                           for (int k = 0; k < charalist::kSwitchCount; ++k) {
                             ui::setButtonImage(ui::buttonItem(filterPage->getChildByTag(kSwitchTagBase + k)),
                                                Manager::getPathServerImage(switchPicture(k, false)));
                           }
                           // The girl is cleared through the chooser where there is one, and
                           // directly in the filter otherwise.
                           if (girlChooser_) {
                             girlChooser_->reset();
                           } else {
                             filter.girl = 0;
                           }
                         }, 1);
}
