/*
 * Lists the player's cards in a sideways scrolling grid and lets mode decide what a tap does,
 * which parts surround the grid and which event leads back. One button exists for each row of
 * DataUser's joinUserCharaList, at the same index; shown holds such indices in display order.
 * Set-up runs initValues, setUpList, clearList and updateListOrder, and updateList repeats that
 * order after the cards change. Taps arrive through eventFromView, and the chosen card and lesson
 * totals are kept in DataUser, outside the panel. Names given to hideNodes are handled in
 * eventFromView and passed on to the scene.
 */
#include "scenes/lesson/NodeGameLessonCharaList.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "scenes/lesson/LessonParts.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonSlider.h"

namespace {

constexpr int kGridTag = 99999978;
constexpr float kPageSeconds = 0.1f;
constexpr engine::Color3B kCannotLimitBreak{153, 153, 153};
constexpr int kDisabledByMode = 1;
constexpr const char* kSeLight = "se_btn_light";
constexpr const char* kSeSwipe = "se_swipe";
constexpr const char* kOverCap = "df0000";
// Numbers of girls whose cards onLimitBreakTap refuses whatever their rarity or STATUS.
constexpr int kNoLimitBreakGirls[] = {11, 12};
constexpr float kSliderX = -402;
constexpr float kLowSliderY = -239;
constexpr float kCountHeight = 24;
constexpr engine::Vec2 kBottomFrameAt{-514, -314};
constexpr float kCountCentreX = 61.5f;

struct ModeLook {
  const char* header;
  const char* background;  // empty: the scene's own shows through
  const char* backEvent;
};

// Gives the look and the way back for a mode; a mode without a case of its own is treated as the
// plain member list.
ModeLook lookOf(int mode) {
  switch (mode) {
    case NodeGameLessonCharaList::kParty: return {"image/lesson/header_memberlist.png", "", "backToPartyTopFromCharaList"};
    case NodeGameLessonCharaList::kLessonBase: return {"image/lesson/header_lesson.png", "image/bg/bg11.png", "backToPartyTopFromLesson"};
    case NodeGameLessonCharaList::kMaterial:
      return {"image/lesson/header_lesson.png", "image/bg/bg11.png", "backToLessonBaseFromSozaiSelect"};
    case NodeGameLessonCharaList::kEvolve: return {"image/lesson/header_lecture.png", "", "backToPartyTopFromEvolve"};
    case NodeGameLessonCharaList::kSale: return {"image/lesson/header_bye.png", "image/bg/bg12.png", "backToPartyTopFromSale"};
    case NodeGameLessonCharaList::kLimitBreak: return {"image/lesson/header_limit.png", "", "backToPartyTopFromLimitBreak"};
    case NodeGameLessonCharaList::kLevelUpTarget:
      return {"image/event/levelup/header_levelup_member.png", "image/bg/bg11.png", "backToEventTopFromTargetSelect"};
    default: return {"image/lesson/header_memberlist.png", "image/bg/bg11.png", "backToPartyTopFromMemberList"};
  }
}

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The material and sale lists share one layout: a frame at the bottom, a smaller grid, a slider at
// its own place and marks on the cards.
bool isBottomFrameMode(int mode) {
  return mode == NodeGameLessonCharaList::kMaterial || mode == NodeGameLessonCharaList::kSale;
}

// Cells fill a column from top to bottom before the next column starts. With 3 rows, cell 7 would
// be in column 7 / 3 = 2 and row 7 % 3 = 1. The row is subtracted from the window height because y
// grows upwards.
engine::Vec2 cellCentre(int cell) {
  const int column = cell / NodeGameLessonCharaList::kRows;
  const int row = cell % NodeGameLessonCharaList::kRows;
  return {NodeGameLessonCharaList::kColumnWidth * static_cast<float>(column) + NodeGameLessonCharaList::kColumnWidth / 2,
          NodeGameLessonCharaList::kWindow.height - NodeGameLessonCharaList::kRowHeight * static_cast<float>(row) -
              NodeGameLessonCharaList::kMargin - NodeGameLessonCharaList::kRowHeight / 2};
}

// Counts a partly filled column as a whole one: with 3 rows, 7 cards would need 3 columns. The
// result is never narrower than the window, so a short or empty list still fills it and has
// nothing to scroll.
float gridWidth(size_t cards) {
  const float columns = std::ceil(static_cast<float>(cards) / NodeGameLessonCharaList::kRows);
  return std::max(NodeGameLessonCharaList::kWindow.width, NodeGameLessonCharaList::kMargin + NodeGameLessonCharaList::kColumnWidth * columns);
}

}  // namespace

NodeGameLessonCharaList* NodeGameLessonCharaList::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonCharaList>(scene);
}

NodeGameLessonCharaList::~NodeGameLessonCharaList() = default;

void NodeGameLessonCharaList::onEnter() {
  BaseNode::onEnter();
  lessonparts::enterOnce(*this, isSetUp_, [this] {
    mode = DataUser::getInstance()->charaListMode;
    scrollOffset = 0;
    initValues();
    setUpUi();
  });
}

void NodeGameLessonCharaList::initValues() {
  DataUser* user = DataUser::getInstance();
  // The level-up list holds just the cards of the event's girl. The joined list must be final
  // before order_ is built on it below.
  if (mode == kLevelUpTarget) user->setJoinUserCharaDataByGirlId(fieldOf(user->levelUpEventTarget, "GIRL_ID").asInt());
  // Marks for a sale live in this panel, so each rebuild drops them; lesson materials live in
  // DataUser and survive it.
  saleIds.clear();
  saleTotal = 0;
  userRow = user->userInfo_get();
  sortKey = user->charaListSortType;
  sortOrder = user->charaListSortOrder;
  filter.girl = user->charaListFilterCharaId;
  filter.off = {user->charaListFilterCuteOff,  user->charaListFilterCoolOff,         user->charaListFilterFineOff,
                user->charaListFilterRare1Off, user->charaListFilterRare2Off,        user->charaListFilterRare3Off,
                user->charaListFilterRare4Off, user->charaListFilterBeforeEvolveOff, user->charaListFilterAfterEvolveOff,
                user->charaListFilterAfterAwakeOff};
  prepareEvolveFilter();
  order_ = std::make_unique<charalist::CharaListOrder>(user->joinUserCharaList);
  setSortData();
}

void NodeGameLessonCharaList::setUpUi() {
  lessonparts::addLayer(*this, true);
  const ModeLook look = lookOf(mode);
  if (*look.background) lessonparts::addDownloadedBackground(panelLayer, look.background, lessonparts::at(*this, 0, 0));
  // Only the two marking modes create a selection_. It has to exist before setUpList, which clears
  // it and, through checkIconEnable, takes order numbers from it.
  if (mode == kMaterial) selection_ = std::make_unique<SelectionOrderObj>(kMaxMaterials);
  if (mode == kSale) selection_ = std::make_unique<SelectionOrderObj>(kMaxSaleMarks);
  lessonparts::addTopRow(*this, look.header, [this] { onBack(nullptr); });
  showCharaBadgeChangeBtn();
  addFrameParts();
  setUpList();
  clearList();
  updateListOrder();
  addModeParts();
  setOutPosition();
  showNodes("onEndShowNodes");
  if (mode == kLessonBase || mode == kEvolve) showHelp(true);
}

// Each of the lesson and evolution lists explains itself once, in two balloons.
void NodeGameLessonCharaList::showHelp(bool first) {
  const int phase = mode == kLessonBase ? kLessonHelpPhase : kEvolveHelpPhase;
  DataUser* user = DataUser::getInstance();
  if (first) {
    const std::string key = engine::formatText("IS_SHOW_TUTORIAL_%d", phase);
    if (AppData::getBool(key)) return;
    // Stored before the balloon appears, so the help counts as seen even if the player leaves at
    // once. Each phase has its own key.
    AppData::setBool(key, true);
    user->tutorialPhase = phase;
    user->tutorialStep = 1;
  }
  // Reached with first false for the second balloon, when tutorialStep has already been raised to
  // 2.
  if (NodeCommonTutorial* help = NodeCommonTutorial::createWithParent(parentScene, this, {})) {
    parentScene->addChild(help, overlay::kPopupZ, kHelpTag);
  }
}

// Adds what surrounds the grid. The evolution list gets three filter buttons, told apart by their
// tags 0 to 2, and every other mode a single sort button, so only one of evolveFilterButtons and
// sortButton is filled here.
void NodeGameLessonCharaList::addFrameParts() {
  const bool low = isBottomFrameMode(mode);
  const float arrowY = low ? 0 : -40;
  slider = cardgrid::addSlider(*this);
  if (low) slider->setPosition(lessonparts::at(*this, kSliderX, kLowSliderY));
  slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/another/btn_left.png", {80, visibleSize.height / 2 + arrowY},
                                                   [this](engine::Ref* s) { onPage(s, -1); }, 2));
  slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/another/btn_right.png",
                                                   {visibleSize.width - 80, visibleSize.height / 2 + arrowY},
                                                   [this](engine::Ref* s) { onPage(s, 1); }, 2));
  if (mode == kEvolve) {
    slideRightNodes.push_back(lessonparts::addPicture(panelLayer, "image/lesson/frame_lecture_top.png", lessonparts::at(*this, 100, 276), 2));
    const float xs[] = {2, 100, 200};
    for (int tag = 0; tag < 3; ++tag) {
      engine::Node* button = lessonparts::addButton(panelLayer, "image/lesson/btn_lecture_top_left_off.png",
                                                    lessonparts::at(*this, xs[tag], 276),
                                                    [this](engine::Ref* s) { onSort(s); }, 3, tag);
      evolveFilterButtons[static_cast<size_t>(tag)] = button;
      slideRightNodes.push_back(button);
    }
  } else {
    sortButton = lessonparts::addButton(panelLayer, "image/another/btn_sort_up1.png",
                                        lessonparts::at(*this, mode == kLevelUpTarget ? cardgrid::kSortButtonAt.x : 192, 276),
                                        [this](engine::Ref* s) { onSort(s); }, 3);
    slideRightNodes.push_back(sortButton);
  }
  if (mode != kLevelUpTarget) addCountFrame();
  slideRightNodes.push_back(lessonparts::addPicture(
      panelLayer, low ? "image/lesson/popup_list2.png" : "image/lesson/popup_list.png", lessonparts::at(*this, 0, low ? -10 : -40), 0));
}

void NodeGameLessonCharaList::addCountFrame() {
  engine::Node* countFrame = lessonparts::addPicture(panelLayer, "image/lesson/frame_membernum.png", lessonparts::at(*this, 332, 276.5f), 2);
  slideRightNodes.push_back(countFrame);
  // updateCardLabel reads the frame's height, so countFrame_ is set before the call at the end.
  countFrame_ = countFrame;
  for (engine::Label** label : {&countLabel, &capLabel}) {
    *label = lessonparts::label(16, lessonparts::kInk, {0, kCountHeight}, engine::TextHAlignment::LEFT);
    (*label)->setAnchorPoint({0, 0});
    countFrame->addChild(*label);
  }
  updateCardLabel();
}

void NodeGameLessonCharaList::addModeParts() {
  if (mode == kMaterial) {
    slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_lesson_clear.png", lessonparts::at(*this, 292, -290),
                                                     [this](engine::Ref* s) { onClear(s); }, 3));
    slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_lesson_decision.png",
                                                     lessonparts::at(*this, 442, -290),
                                                     [this](engine::Ref* s) { onSozaiSelectOk(s); }, 3));
    addBottomFrame("image/lesson/frame_lesson_under2.png");
    setTotalCostLabel();
  } else if (mode == kSale) {
    addSaleParts();
  } else if (mode == kLimitBreak) {
    slideRightNodes.push_back(lessonparts::addButton(panelLayer, "image/lesson/btn_itemview.png", lessonparts::at(*this, 59, 276),
                                                     [this](engine::Ref* s) { onShowLimitBreakItemList(s); }, 3));
  }
}

// The bottom frame of modes 3 and 5 with its two labels: the coins held and the sum.
void NodeGameLessonCharaList::addBottomFrame(const std::string& image) {
  engine::Node* bottom = lessonparts::addPicture(panelLayer, image, lessonparts::at(*this, kBottomFrameAt.x, kBottomFrameAt.y), 2);
  // With the anchor at its corner the frame's position is its lower left, which middle below
  // relies on: a height of 60 would give -314 + 30 = -284.
  bottom->setAnchorPoint({0, 0});
  slideLeftNodes.push_back(bottom);
  coinLabel = lessonparts::label(16, lessonparts::kInk, {193, 35});
  costLabel = lessonparts::label(16, lessonparts::kInk, {193, 35});
  // Each figure stands centred in its box, on the frame's middle line.
  const float middle = kBottomFrameAt.y + bottom->getContentSize().height / 2;
  for (auto [label, x] : {std::pair{coinLabel, -433.0f}, std::pair{costLabel, -180.0f}}) {
    label->setIgnoreAnchorPointForPosition(false);
    label->setPosition(lessonparts::at(*this, x, middle));
    panelLayer->addChild(label, 3);
    slideLeftNodes.push_back(label);
  }
}

// Makes one button for each joined card and puts them in a new grid. The index i is at once the
// button's tag, its place in buttons and its row in joinUserCharaList; rowOf, onClear and
// updateListOrder depend on this, so the list must not change without a rebuild.
void NodeGameLessonCharaList::setUpList() {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  partyMembers.clear();
  // Frees the order numbers of the old buttons; checkIconEnable asks for new ones in list order,
  // whatever the order of the taps was.
  if (selection_) selection_->clearOrder();
  // In the party list only the selected main party counts for the member icon and the disabling;
  // in the other modes a member of any party does.
  const FieldMapList parties = mode == kParty ? FieldMapList{user->userParty_get(user->selectedMainPartyId)} : user->userParty_get();
  for (const FieldMap& party : parties) {
    for (int slot = 1; slot <= 8; ++slot) partyMembers.push_back(intOf(party, ("CHARA_ID_" + std::to_string(slot)).c_str()));
  }
  const std::set<int> members(partyMembers.begin(), partyMembers.end());
  if (grid) grid->removeFromParent();
  grid = engine::Node::create();
  const FieldMapList& joined = user->joinUserCharaList;
  grid->setContentSize({gridWidth(joined.size()), kWindow.height});
  buttons.assign(joined.size(), nullptr);
  for (size_t i = 0; i < joined.size(); ++i) {
    const FieldMap& row = joined[i];
    NodeCommonCharaButton* button =
        NodeCommonCharaButton::createWithParent(parentScene, this, data->getCharaData(intOf(row, "CHARA_ID")), row, kButtonSize);
    button->setTag(static_cast<int>(i));
    button->setPosition(cellCentre(static_cast<int>(i)));
    grid->addChild(button, 1);
    buttons[i] = button;
    button->showRareImg(intOf(row, "RARE"));
    button->showEvolveImg(intOf(row, "STATUS"), intOf(row, "RARE"));
    button->setFavoriteIcon(intOf(row, "FAVORITE") != 0);
    button->setStatusUi();
    button->setLvText(engine::formatText("Lv.%d/%d", intOf(row, "LEVEL"), data->getMaxLevelByRareForUser(row)));
    button->startStatusBlighting();
    if (members.count(intOf(row, "ID"))) button->setInPartyIcon();
    button->setLimitBreakIcon();
    const int id = intOf(row, "ID");
    if (mode == kParty) {
      if (id == user->partyEditCharaId || members.count(id)) button->setDisable(kDisabledByMode);
      button->isShowFavoriteBtn = true;
    } else if (isBottomFrameMode(mode)) {
      checkIconEnable(button, row);
    } else if (mode == kEvolve) {
      if (intOf(row, "STATUS") == 1) button->setDisable(kDisabledByMode);
      button->isShowFavoriteBtn = true;
    } else if (mode == kLimitBreak) {
      // Tinted rather than disabled: onLimitBreakTap still handles the tap and explains a rarity
      // or STATUS that is too low.
      if (intOf(row, "RARE") < 2 || intOf(row, "STATUS") < 1 || intOf(row, "LEVEL_LIMIT_BREAK") >= growth::kMaxLimitBreakSteps) {
        button->setIconColor(0, kCannotLimitBreak);
      }
      button->setLimitBreakIconOnly();
    } else {
      button->isShowFavoriteBtn = true;
    }
  }
  // Made once and kept through rebuilds, so its listener and its entry in the slide list are not
  // doubled; only the grid inside is replaced.
  if (!scrollView) {
    scrollView = engine::ScrollView::create();
    scrollView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    scrollView->setBounceEnabled(false);
    scrollView->setScrollBarEnabled(false);
    scrollView->setContentSize(kWindow);
    scrollView->setAnchorPoint({0, 0});
    engine::Vec2 corner{(visibleSize.width - kWindow.width) / 2, visibleSize.height / 2 - 280};
    if (isBottomFrameMode(mode)) {
      scrollView->setScale(0.92f);
      corner = corner + engine::Vec2{36, 44};
    }
    scrollView->setPosition(corner);
    panelLayer->addChild(scrollView, 1);
    slideRightNodes.push_back(scrollView);
    scrollView->addEventListener([this](engine::Ref*, engine::ScrollView::EventType type) {
      if (type == engine::ScrollView::EventType::SCROLLING || type == engine::ScrollView::EventType::CONTAINER_MOVED) onScrolled();
    });
  }
  scrollView->addChild(grid, 0, kGridTag);
  scrollView->setInnerContainerSize(grid->getContentSize());
  // Restores the position from before a rebuild. An offset of 300 out of 600 jumps to 50 per cent;
  // an offset beyond the end of a list that has become shorter is held at 100. The test on
  // scrollable also rules out a division by zero.
  const float scrollable = grid->getContentSize().width - kWindow.width;
  if (scrollOffset <= 0 || scrollable <= 0) {
    scrollView->jumpToLeft();
  } else {
    scrollView->jumpToPercentHorizontal(std::min(1.0f, scrollOffset / scrollable) * 100);
  }
}

// Hides each button and moves it far below the grid. Cards left out of shown stay there, and
// isShown recognises them by their negative y.
void NodeGameLessonCharaList::clearList() {
  for (NodeCommonCharaButton* button : buttons) {
    button->setPosition(0, -99999);
    button->setVisible(false);
  }
}

// Gives each entry of shown a cell: with shown = {4, 0}, button 4 takes cell 0 and button 0 takes
// cell 1. It does not hide cards that have dropped out of shown, so clearList has to run before
// it.
void NodeGameLessonCharaList::updateListOrder() {
  setSortBtnImage();
  const FieldMapList& joined = DataUser::getInstance()->joinUserCharaList;
  grid->setContentSize({gridWidth(shown.size()), kWindow.height});
  for (size_t cell = 0; cell < shown.size(); ++cell) {
    const int index = shown[cell];
    NodeCommonCharaButton* button = buttons[static_cast<size_t>(index)];
    const FieldMap& row = joined[static_cast<size_t>(index)];
    button->setPosition(cellCentre(static_cast<int>(cell)));
    const bool evolved = intOf(row, "STATUS") == 1;
    // All three badges require STATUS to be exactly 1; the second also needs the top level, the
    // third the full LOVE value.
    button->setBadgeVisible(evolved, evolved && intOf(row, "LEVEL") >= intOf(row, "LEVEL_MAX"),
                            evolved && intOf(row, "LOVE") >= intOf(row, "SINMITSU_MAX"));
    statusLabelOf(button, row);
  }
  scrollView->setInnerContainerSize(grid->getContentSize());
  showColumnsInView();
}

void NodeGameLessonCharaList::onScrolled() {
  // The inner container moves to negative x as the list scrolls right; the sign is turned so that
  // scrollOffset grows from 0. setUpList uses it later to restore the position.
  scrollOffset = -scrollView->getInnerContainer()->getPositionX();
  const float scrollable = scrollView->getInnerContainerSize().width - kWindow.width;
  if (slider) slider->setValue(scrollable > 0 ? scrollOffset / scrollable : 0);
  showColumnsInView();
}

// Only the columns the window shows are drawn; the others wait parked or out of view.
void NodeGameLessonCharaList::showColumnsInView() {
  const int columns = static_cast<int>(std::ceil(static_cast<float>(shown.size()) / kRows));
  // rowsInView is given widths in place of heights, so its rows are columns here.
  const auto [first, last] = charalist::rowsInView(scrollOffset, kWindow.width, kColumnWidth, columns);
  for (size_t cell = 0; cell < shown.size(); ++cell) {
    const int column = static_cast<int>(cell) / kRows;
    buttons[static_cast<size_t>(shown[cell])]->setVisible(column >= first - 1 && column <= last);
  }
}

void NodeGameLessonCharaList::updateCardLabel() {
  // The level-up list has no count frame and therefore no labels.
  if (!countLabel) return;
  const int count = static_cast<int>(DataUser::getInstance()->joinUserCharaList.size());
  const int cap = intOf(userRow, "USER_CARD_MAX");
  countLabel->setString(std::to_string(count));
  // Reaching the cap keeps the normal colour: 50 of 50 is ink, 51 of 50 turns to kOverCap.
  lessonparts::setColour(countLabel, cap < count ? kOverCap : lessonparts::kInk);
  capLabel->setString(engine::formatText("/%d", cap));
  Manager::setTextAlignMultiLbl({countLabel, capLabel}, {kCountCentreX, (countFrame_->getContentSize().height - kCountHeight) / 2}, 1);
}

// Rebuilds the list after the player's cards have changed. initValues must follow
// setJoinUserCharaData: it narrows the fresh list again in the level-up mode and builds order_ on
// it. It also drops the sale marks, which is why the sale total is written anew.
void NodeGameLessonCharaList::updateList() {
  DataUser::getInstance()->setJoinUserCharaData();
  initValues();
  setUpList();
  clearList();
  updateListOrder();
  updateCardLabel();
  if (mode == kMaterial) setTotalCostLabel();
  if (mode == kSale) setTotalSaleLabel();
}

// The tag must be a list index, and the reference is good only until joinUserCharaList is loaded
// again.
const FieldMap& NodeGameLessonCharaList::rowOf(const NodeCommonCharaButton* button) const {
  return DataUser::getInstance()->joinUserCharaList[static_cast<size_t>(button->getTag())];
}

NodeCommonCharaButton* NodeGameLessonCharaList::buttonOf(int userCharaId) const {
  for (NodeCommonCharaButton* button : buttons) {
    if (button->userCharaId == userCharaId) return button;
  }
  return nullptr;
}

// False for a parked card, and also for one scrolled out of the columns in view.
bool NodeGameLessonCharaList::isShown(int userCharaId) const {
  const NodeCommonCharaButton* button = buttonOf(userCharaId);
  return button && button->isVisible() && button->getPositionY() > 0;
}

// Starts from an enabled button and then takes rights away, so it can be run again after a
// favourite changes or the marks are cleared. Party members and favourites are disabled, and in
// the material list the base card too; a card already in lessonMaterialCharaIds gets its mark
// back.
void NodeGameLessonCharaList::checkIconEnable(NodeCommonCharaButton* button, const FieldMap& row) {
  DataUser* user = DataUser::getInstance();
  button->isShowFavoriteBtn = true;
  button->setEnable();
  const int id = intOf(row, "ID");
  const bool member = std::find(partyMembers.begin(), partyMembers.end(), id) != partyMembers.end();
  if (mode == kMaterial) {
    const std::vector<int>& chosen = user->lessonMaterialCharaIds;
    if (id == user->lessonBaseCharaId || member) {
      button->setDisable(kDisabledByMode);
    } else if (std::find(chosen.begin(), chosen.end(), id) != chosen.end() && selection_) {
      button->setCharaSaleSelected(true);
      button->setCharaSelectedOrder(selection_->getOrder());
      button->isShowFavoriteBtn = false;
    }
  } else if (member) {
    button->setDisable(kDisabledByMode);
  }
  if (intOf(row, "FAVORITE") == 1) button->setDisable(kDisabledByMode);
}

void NodeGameLessonCharaList::setTotalCostLabel() {
  if (!coinLabel) return;
  DataUser* user = DataUser::getInstance();
  coinLabel->setString(Manager::getCommaFormat(user->userCoin));
  // Having exactly the cost is enough: 500 coins against 500 stay in ink, 499 turn to kShort.
  lessonparts::setColour(coinLabel, user->userCoin < user->lessonCoinCost ? lessonparts::kShort : lessonparts::kInk);
  costLabel->setString(Manager::getCommaFormat(user->lessonCoinCost));
}

void NodeGameLessonCharaList::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onSlide") {
    if (auto* moved = dynamic_cast<NodeCommonSlider*>(sender)) scrollView->jumpToPercentHorizontal(moved->value * 100);
  } else if (name == "onACListSelect" || name == "onACListOpen" || name == "onACListClose") {
    if (girlChooser_) girlChooser_->onListEvent(name);
  } else if (name == "onCommonCharaTap") {
    if (auto* button = dynamic_cast<NodeCommonCharaButton*>(sender)) onTap(button);
  } else if (name == "onBack") {
    // The common name "onBack" becomes the mode's own event here, so code that leaves the list
    // need not know where it leads.
    parentScene->eventFromView(lookOf(mode).backEvent, nullptr);
  } else if (name == "onLessonBaseSelected" || name == "onEvolveCharaSelected" || name == "onLimitBreakBaseSelected" ||
             name == "onLimitBreakItemList") {
    parentScene->eventFromView(name, nullptr);
  } else if (name == "onTutorialNext") {
    parentScene->removeChildByTag(kHelpTag);
    DataUser* user = DataUser::getInstance();
    // After the first balloon the step goes from 1 to 2 and the second is shown; the next time the
    // step is 2 and the help just closes.
    if ((mode == kLessonBase || mode == kEvolve) && user->tutorialStep <= 1) {
      ++user->tutorialStep;
      showHelp(false);
    }
  } else if (name == "onCharaBadge") {
    for (NodeCommonCharaButton* button : buttons) button->setBadgeChangeEnable(!DataUser::getInstance()->isBadgeChangeDisable);
  }
}

void NodeGameLessonCharaList::onTap(NodeCommonCharaButton* button) {
  DataUser* user = DataUser::getInstance();
  // This test comes first because rowOf would use the popup button's tag as an index into the
  // list.
  if (button->getTag() == kPopupButtonTag) return;
  const FieldMap& row = rowOf(button);
  // Shared by the modes where one tap is the whole choice. isAnimating is set straight away so
  // that a second tap is stopped by isBusy, and the card is stored before hideNodes starts the way
  // out.
  const auto choose = [&](const char* event) {
    if (lessonparts::isBusy(*this)) return;
    isAnimating = true;
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(button);
    user->lessonBaseCharaId = intOf(row, "ID");
    hideNodes(event);
  };
  switch (mode) {
    case kParty:
      if (intOf(row, "ID") == user->partyEditCharaId) return;
      Manager::playSE(Manager::kSePositive, false);
      btnEffect(button);
      onChangePopup(user->partyEditCharaId, intOf(row, "ID"));
      break;
    case kLessonBase: choose("onLessonBaseSelected"); break;
    case kMaterial: onMaterialTap(button); break;
    case kEvolve: choose("onEvolveCharaSelected"); break;
    case kSale: onSaleTap(button); break;
    case kLimitBreak: onLimitBreakTap(button); break;
    case kLevelUpTarget: onLevelUpTargetTap(button); break;
    default: break;
  }
}

void NodeGameLessonCharaList::onMaterialTap(NodeCommonCharaButton* button) {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  const FieldMap& row = rowOf(button);
  const auto [base, baseMaster] = lessonparts::targetCard();
  const FieldMap master = data->getCharaData(intOf(row, "CHARA_ID"));
  // The price depends on the base card alone, so each material costs the same: three at 200 coins
  // make 600. The experience depends on the material's own level and rarity.
  const int coin = data->getLessonCoinByRare(intOf(base, "LEVEL"), intOf(baseMaster, "RARE"));
  const int exp = data->getGiveExpByRare(intOf(row, "LEVEL"), intOf(master, "RARE"));
  // Counts 1 only for a material of the same girl and the same rarity as the base.
  const int luck = intOf(master, "NO") == intOf(baseMaster, "NO") && intOf(master, "RARE") == intOf(baseMaster, "RARE") ? 1 : 0;
  // change is 1 for a new mark, -1 for a removed one and 0 for a refusal, so the three sums below
  // follow without a branch.
  const int change = toggleMark(button, user->lessonMaterialCharaIds, kMaxMaterials, "レッスン相手",
                                engine::formatText("レッスン相手は一度に\n%d人までしか\n選べません。", kMaxMaterials));
  user->lessonCoinCost += change * coin;
  user->lessonMaterialExp += change * exp;
  user->lessonMaterialCount += change * luck;
  setTotalCostLabel();
}

// Turns a mark on or off and keeps the button, selection_ and ids in step. It uses selection_
// without a null test, so it may be called only in the material and sale modes.
int NodeGameLessonCharaList::toggleMark(NodeCommonCharaButton* button, std::vector<int>& ids, int limit, const std::string& title,
                                        const std::string& refusalMessage) {
  const int id = intOf(rowOf(button), "ID");
  if (button->isSelected) {
    button->setCharaSaleSelected(false);
    selection_->unsetOrder(button->selectedOrder);
    button->unsetCharaSelectedOrder();
    button->isShowFavoriteBtn = true;
    Manager::playSE(Manager::kSeNegative, false);
    btnEffect(button);
    if (auto at = std::find(ids.begin(), ids.end(), id); at != ids.end()) ids.erase(at);
    return -1;
  }
  Manager::playSE(kSeLight, false);
  btnEffect(button);
  // Checked only for a new mark, so a full list can still be reduced. No mark, order number or id
  // has changed yet when it refuses.
  if (static_cast<int>(ids.size()) >= limit) {
    refusal(title, refusalMessage);
    return 0;
  }
  button->setCharaSaleSelected(true);
  button->setCharaSelectedOrder(selection_->getOrder());
  button->isShowFavoriteBtn = false;
  ids.push_back(id);
  return 1;
}

void NodeGameLessonCharaList::onLimitBreakTap(NodeCommonCharaButton* button) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  const FieldMap& row = rowOf(button);
  const FieldMap master = DataMaster::getInstance()->getCharaData(intOf(row, "CHARA_ID"));
  const int girl = intOf(master, "NO");
  // Tested first, so these girls get their own message whatever the card's rarity. After that RARE
  // 3 with STATUS 1 goes on, RARE 3 with STATUS 0 is told to evolve first, and RARE 1 is refused
  // for its rarity.
  if (std::find(std::begin(kNoLimitBreakGirls), std::end(kNoLimitBreakGirls), girl) != std::end(kNoLimitBreakGirls)) {
    refusal("上限突破", engine::formatText("%sは\n上限突破できません。", fieldOf(master, "NAME").asString().c_str()));
  } else if (intOf(row, "RARE") > 1 && intOf(row, "STATUS") > 0) {
    if (lessonparts::isBusy(*this)) return;
    isAnimating = true;
    DataUser::getInstance()->lessonBaseCharaId = intOf(row, "ID");
    hideNodes("onLimitBreakBaseSelected");
  } else if (intOf(row, "RARE") > 1) {
    refusal("上限突破", "進化前のメンバーは\n上限突破が出来ません。\n進化後に上限突破をして下さい");
  } else {
    refusal("上限突破", "レア度Nのメンバーは\n上限突破が出来ません");
  }
}

void NodeGameLessonCharaList::onLevelUpTargetTap(NodeCommonCharaButton* button) {
  if (lessonparts::isBusy(*this)) return;
  isAnimating = true;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(button);
  DataUser* user = DataUser::getInstance();
  const FieldMap& target = user->levelUpEventTarget;
  // data is a copy of the event row, so the new target counts only after
  // userLevelUpEventData_update writes it back.
  FieldMap data = user->userLevelUpEventData_get(fieldOf(target, "ID").asInt(), fieldOf(target, "EVENT_ID").asInt());
  data["TARGET_CHARA_ID"] = intOf(rowOf(button), "ID");
  user->userLevelUpEventData_update(data);
  // The scene hears of the choice first; the slide-out then ends as a normal return through
  // "onBack".
  parentScene->eventFromView("onLevelUpTargetSelect", nullptr);
  hideNodes("onBack");
}

void NodeGameLessonCharaList::refusal(const std::string& title, const std::string& message) {
  lessonparts::notice(*parentScene, title, message);
}

// Removes the marks and sets the mode's totals to zero. A null sender skips the sound and the
// button effect.
void NodeGameLessonCharaList::onClear(engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  if (sender) {
    Manager::playSE(Manager::kSeNegative, false);
    btnEffect(dynamic_cast<engine::Node*>(sender));
  }
  // Emptied before the loop, because checkIconEnable would mark each card still listed here again.
  if (mode == kMaterial) user->lessonMaterialCharaIds.clear();
  if (selection_) selection_->clearOrder();
  const FieldMapList& joined = user->joinUserCharaList;
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setCharaSelected(false);
    buttons[i]->unsetCharaSelectedOrder();
    checkIconEnable(buttons[i], joined[i]);
  }
  if (mode == kMaterial) {
    user->lessonCoinCost = 0;
    user->lessonMaterialExp = 0;
    user->lessonMaterialCount = 0;
    setTotalCostLabel();
  } else if (mode == kSale) {
    saleIds.clear();
    saleTotal = 0;
    setTotalSaleLabel();
  }
}

void NodeGameLessonCharaList::onBack(engine::Ref* sender) { slideOutOnBack(sender, "onBack"); }

void NodeGameLessonCharaList::onPage(engine::Ref* sender, int direction) {
  Manager::playSE(kSeSwipe, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const float scrollable = grid->getContentSize().width - kWindow.width;
  const float pages = std::ceil(scrollable / kWindow.width);
  // A grid of 2500 and a window of 1000 leave 1500 to scroll, in 2 pages. At offset 0 a step right
  // aims at 1000 / 1500, about 67 per cent; at offset 750 the page is 1, and 2000 / 1500 is held
  // at 100.
  const float page = std::trunc(pages * scrollOffset / scrollable);
  float target = (page + static_cast<float>(direction)) * kWindow.width / scrollable;
  // With nothing to scroll the divisions by zero give no finite number; the target is then the end
  // in the direction pressed.
  if (!std::isfinite(target)) target = direction < 0 ? 0 : 1;
  scrollView->scrollToPercentHorizontal(std::clamp(target, 0.0f, 1.0f) * 100, kPageSeconds, false);
}

void NodeGameLessonCharaList::onSozaiSelectOk(engine::Ref* sender) {
  if (lessonparts::isBusy(*this)) return;
  isAnimating = true;
  // The marks and sums are already in DataUser, so the event carries no data.
  parentScene->eventFromView("updateListByLessonSozaiSelect", nullptr);
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("onBack");
}

void NodeGameLessonCharaList::onShowLimitBreakItemList(engine::Ref* sender) {
  if (lessonparts::isBusy(*this)) return;
  isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes("onLimitBreakItemList");
}

void NodeGameLessonCharaList::onCharaFavorite(bool favorite, int userCharaId) {
  FieldMapList& joined = DataUser::getInstance()->joinUserCharaList;
  for (size_t i = 0; i < joined.size(); ++i) {
    if (intOf(joined[i], "ID") != userCharaId) continue;
    // The joined row is changed as well because checkIconEnable reads FAVORITE from it; without
    // this the button would keep its old state.
    joined[i]["FAVORITE"] = favorite ? "1" : "0";
    buttons[i]->setFavoriteIcon(favorite);
    if (isBottomFrameMode(mode)) checkIconEnable(buttons[i], joined[i]);
  }
}
