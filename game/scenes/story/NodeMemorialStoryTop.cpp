/*
 * Shows the memorial cards in a sideways grid that can be sorted, filtered and paged. Data flows
 * from DataUser::memorialStoryList into allRows_, through setSortData into rows, and from there
 * into the cards that setUpList creates. Each row carries its index in the unsorted list, so a tap
 * finds the right card whatever the order on screen. The scroll position is kept in DataUser as a
 * fraction, and isListReady stops a rebuild from overwriting it. The sort popup changes the
 * choices at once, but the grid follows only when applySortPopup runs.
 */
#include "scenes/story/NodeMemorialStoryTop.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/story/MemorialCard.h"
#include "widgets/CardGrid.h"
#include "widgets/NodeCommonSlider.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr float kTopMargin = 10;
constexpr float kCardOffsetY = 135;
constexpr float kCountCentreX = 61.5f;
constexpr float kCountHeight = 24;
constexpr const char* kInk = "363636";
constexpr float kMarkerSeconds = 0.1f;
constexpr float kRestoreSeconds = 0.001f;
constexpr engine::Vec2 kFarAway{0, -99999};
// Must agree with the number of entries in kRarityX and with the size of rarityExcluded, since
// loops up to this count index both.
constexpr int kRarities = 4;
constexpr int kFirstRarityTag = 1003;
constexpr float kRarityX[] = {-240, -80, 80, 240};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

NodeMemorialStoryTop* NodeMemorialStoryTop::createWithParent(Base* scene) {
  auto* panel = createNode<NodeMemorialStoryTop>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeMemorialStoryTop::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  // The rows must be ready before setUpUi, which creates the cards and the count from them.
  // isListReady goes up last, so scroll callbacks during the build neither store a position nor
  // move the slider.
  initValues();
  setUpUi();
  parentScene->closeLoading();
  isListReady = true;
}

void NodeMemorialStoryTop::initValues() {
  DataUser::getInstance()->setMemorialStoryData();
  allRows_ = DataUser::getInstance()->memorialStoryList;
  // Records the position before sorting and filtering. setUpList hands it to the card as TAG, and
  // onCardSelected uses the tag as an index into the same DataUser list.
  for (size_t i = 0; i < allRows_.size(); ++i) allRows_[i]["_TARGET_INDEX"] = static_cast<int>(i);
  sortKey = sortOrder = girlFilter = 0;
  rarityExcluded.fill(false);
  setSortData();
}

// Starts from allRows_ each time, so loosening a filter brings rows back. With girlFilter 2 and
// rarityExcluded[0] set, a row with GIRL 2 and RARE 3 stays, while one with GIRL 2 and RARE 1 is
// dropped. A girlFilter of 0 lets every girl through.
void NodeMemorialStoryTop::setSortData() {
  const FieldMapList sorted = DataUser::sortData(allRows_, sortKey == 1 ? "RARE" : "ID", sortOrder == 0);
  rows.clear();
  for (const FieldMap& row : sorted) {
    const int rare = intOf(row, "RARE");
    // The range test protects the array index; a row whose RARE lies outside 1 to 4 cannot be
    // excluded by rarity.
    const bool excluded = rare >= 1 && rare <= kRarities && rarityExcluded[static_cast<size_t>(rare - 1)];
    if ((girlFilter == 0 || girlFilter == intOf(row, "GIRL")) && !excluded) rows.push_back(row);
  }
}

std::string NodeMemorialStoryTop::sortButtonImage() const {
  if (sortKey == 1) return sortOrder == 1 ? "image/another/btn_sort_down4.png" : "image/another/btn_sort_up4.png";
  return sortOrder == 1 ? "image/another/btn_sort_down1.png" : "image/another/btn_sort_up1.png";
}

void NodeMemorialStoryTop::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  storylist::addLayer(*this);
  popup::addTouchBarrier(panelLayer, popup::kBarrierLogLine);
  storylist::addHeader(*this, "image/memorial/header_history.png", cardgrid::kHeaderShiftX);
  storylist::addBackButton(*this, [this] {
    if (storylist::isBusy(*this)) return;
    storylist::slideOut(*this, "onBack", Manager::kSeNegative, nullptr);
  });
  slideRightNodes.push_back(storylist::addPicture(panelLayer, "image/lesson/popup_list.png", {w / 2, h / 2 - cardgrid::kBoardDrop}));
  slider_ = cardgrid::addSlider(*this);
  cardgrid::addArrows(*this, [this](engine::Ref*, int direction) { page(direction); });
  sortButton_ = storylist::addButton(panelLayer, sortButtonImage(), {w / 2 + cardgrid::kSortButtonAt.x, h / 2 + cardgrid::kSortButtonAt.y},
                          [this](engine::Ref*) { showSortPopup(); }, 3);
  slideRightNodes.push_back(sortButton_);
  countFrame_ = storylist::addPicture(panelLayer, "image/lesson/frame_membernum.png", {w / 2 + cardgrid::kCountAt.x, h / 2 + cardgrid::kCountAt.y}, 3);
  slideRightNodes.push_back(countFrame_);
  for (engine::Label** label : {&availableLabel_, &totalLabel_}) {
    *label = Manager::getCommonLbl(16);
    (*label)->setTextColor(Manager::hexToColor(kInk, 255));
    (*label)->setAnchorPoint({0, 0});
    (*label)->setDimensions(0, kCountHeight);
    (*label)->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    countFrame_->addChild(*label);
  }
  setUpList();
  updateCardLabel();
  setOutPosition();
  showNodes("onEndShowNodes");
}

// The distance the content can travel, or 0 before the view exists. It is also 0 when the cards
// fit the window, so callers check it before dividing.
float NodeMemorialStoryTop::scrollRange() const {
  return view_ ? view_->getInnerContainerSize().width - view_->getContentSize().width : 0;
}

void NodeMemorialStoryTop::setUpList() {
  const int count = static_cast<int>(rows.size());
  // Two cards share a column, so an odd count rounds up: 7 cards need 4 columns, 10 + 4 * 180 =
  // 730. The width never falls below the window's, which keeps scrollRange from going negative.
  const float width = std::max(kWindow.width, kTopMargin + std::ceil(count / 2.0f) * kColumnPitch);
  // The view and its container are made once and reused; later calls replace only the cards and
  // the sizes.
  if (!view_) {
    container_ = engine::Node::create();
    view_ = cardgrid::addWindow(*this, [this] { onScroll(); });
    view_->addChild(container_, 0, kContainerTag);
  }
  // The old cards leave the container and the pointer list together, so cards_ holds no pointer to
  // a card of the previous build.
  for (engine::Node* card : cards_) card->removeFromParent();
  cards_.clear();
  container_->setContentSize({width, kWindow.height});
  view_->setInnerContainerSize({width, kWindow.height});
  for (int i = 0; i < count; ++i) {
    // A copy, so that TAG is added for the card without changing rows.
    FieldMap row = rows[static_cast<size_t>(i)];
    row["TAG"] = intOf(row, "_TARGET_INDEX");
    MemorialCard* card = MemorialCard::createWithParent(parentScene, this, std::move(row));
    // Cards fill a column from top to bottom before moving right. Index 3 lands in column 1, row
    // 1: x = 180 + 90 = 270, and y is the window height minus 250 minus 135.
    card->setPosition(static_cast<float>(i / 2) * kColumnPitch + kColumnPitch / 2,
                      kWindow.height - static_cast<float>(i % 2) * kRowPitch - kCardOffsetY);
    container_->addChild(card);
    cards_.push_back(card);
  }
  restoreScroll();
}

void NodeMemorialStoryTop::restoreScroll() {
  // The kept value is a fraction while the view takes a percentage, so 0.4 scrolls to 40. The
  // sentinel means nothing was kept, and the list starts at the left.
  const float kept = DataUser::getInstance()->cardListScrollPercent;
  if (kept == storylist::kNoScrollPosition) {
    view_->jumpToLeft();
  } else {
    view_->scrollToPercentHorizontal(kept * 100, kRestoreSeconds, false);
  }
}

void NodeMemorialStoryTop::onScroll() {
  // The inner container moves to negative x as the list scrolls right, so the sign is turned to
  // give a positive offset.
  scrollOffset = -view_->getInnerContainerPosition().x;
  const float range = scrollRange();
  // The offset above is refreshed even during a rebuild, but the kept position and the slider are
  // not. A range of 0 must also stop here, as it is the divisor below.
  if (!isListReady || range <= 0) return;
  DataUser::getInstance()->cardListScrollPercent = scrollOffset / range;
  slider_->setValue(scrollOffset / range);
}

void NodeMemorialStoryTop::page(int direction) {
  Manager::playSE("se_swipe", false);
  cardgrid::turnPage(view_, scrollOffset, direction);
}

// A card counts as available when either its normal or its evolved status is nonzero. The total is
// the number of rows left after filtering, so 5 available out of 12 shown reads 5/12.
void NodeMemorialStoryTop::updateCardLabel() {
  const auto available = std::count_if(rows.begin(), rows.end(), [](const FieldMap& row) {
    return intOf(row, "NORMAL_STATUS") != 0 || intOf(row, "EVOLVED_STATUS") != 0;
  });
  availableLabel_->setString(std::to_string(available));
  totalLabel_->setString("/" + std::to_string(rows.size()));
  const float y = (countFrame_->getContentSize().height - kCountHeight) / 2;
  Manager::setTextAlignMultiLbl({availableLabel_, totalLabel_}, {kCountCentreX, y}, 1);
}

// Lowering isListReady keeps scroll callbacks from replacing the stored position while setUpList
// resizes the content and restores it. Since onScroll then leaves the slider alone, it is set by
// hand at the end, with 0 for a list that does not scroll.
void NodeMemorialStoryTop::updateList() {
  isListReady = false;
  ui::setButtonImage(ui::buttonItem(sortButton_), Manager::getPathServerImage(sortButtonImage()));
  setUpList();
  isListReady = true;
  const float range = scrollRange();
  slider_->setValue(range > 0 ? scrollOffset / range : 0);
}

// Reloads the data but, unlike initValues, keeps the current sort and filter choices. The indices
// are written again because the list may have changed, and rows must be rebuilt before the cards
// and the count that depend on them.
void NodeMemorialStoryTop::updateData() {
  DataUser::getInstance()->setMemorialStoryData();
  allRows_ = DataUser::getInstance()->memorialStoryList;
  for (size_t i = 0; i < allRows_.size(); ++i) allRows_[i]["_TARGET_INDEX"] = static_cast<int>(i);
  setSortData();
  updateList();
  updateCardLabel();
}

void NodeMemorialStoryTop::onCardSelected(engine::Ref* sender) {
  if (storylist::isBusy(*this)) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  const FieldMapList& list = DataUser::getInstance()->memorialStoryList;
  // The tag refers to DataUser's current list, not to rows, so it is checked against that list's
  // size before use.
  if (tag < 0 || static_cast<size_t>(tag) >= list.size()) return;
  // Stored before the slide-out, so it is filled in by the time gotoDetail reaches the parent.
  selectedCard = list[static_cast<size_t>(tag)];
  storylist::slideOut(*this, "onCardSelected", Manager::kSePositive, nullptr);
}

void NodeMemorialStoryTop::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onBack") {
    parentScene->eventFromView(name, nullptr);
  } else if (name == "onCardSelected") {
    parentScene->eventFromView("gotoDetail", nullptr);
  } else if (name == "onSlide") {
    // The slider works in fractions, the view in percent: a value of 0.25 jumps to 25.
    if (auto* slider = dynamic_cast<NodeCommonSlider*>(sender)) {
      engine::log("SLIDER [%f]", slider->value);
      view_->jumpToPercentHorizontal(slider->value * 100);
    }
  } else if (name == "onACListOpen" || name == "onACListSelect" || name == "onACListClose") {
    // The chooser exists only while the sort popup is open, so list events at other times are
    // dropped.
    if (girlChooser_) girlChooser_->onListEvent(name);
  }
}

void NodeMemorialStoryTop::showSortPopup() {
  // A second popup would share the tag and replace girlChooser_ while the first one is still on
  // screen.
  if (getChildByTag(kSortPopupTag)) return;
  const cardgrid::SortPopup popup = cardgrid::openSortPopup(*this, [this] { applySortPopup(); }, [this] {
    removeChildByTag(kSortPopupTag);
    girlChooser_.reset();
  });
  buildSortPage(popup.sortPage);
  buildFilterPage(popup.filterPage);
}

// Taps write sortKey and sortOrder directly and slide the marker to the chosen button. Both values
// index the two-element position arrays, so they must stay 0 or 1.
void NodeMemorialStoryTop::buildSortPage(engine::Node* page) {
  const engine::Size size = page->getContentSize();
  const engine::Vec2 keys[] = {{size.width / 2 - 100, size.height / 2}, {size.width / 2 + 100, size.height / 2}};
  const engine::Vec2 orders[] = {{size.width / 2 - 100, size.height / 2 - 160}, {size.width / 2 + 100, size.height / 2 - 160}};
  storylist::addPicture(page, "image/lesson/line_popup.png", {size.width / 2, size.height / 2 - 120});
  // The markers ring the chosen buttons from under them.
  engine::Node* keyMarker = storylist::addPicture(page, "image/another/frame_active.png", keys[sortKey]);
  engine::Node* orderMarker = storylist::addPicture(page, "image/another/frame_active.png", orders[sortOrder]);
  const auto choose = [](int& choice, int value, engine::Node* marker, const engine::Vec2& at) {
    Manager::playSE(Manager::kSePositive, false);
    choice = value;
    marker->runAction(engine::MoveTo::create(kMarkerSeconds, at));
  };
  // The callbacks outlive this method, so the positions, the marker pointer and choose are
  // captured by copy; only the member is reached through this.
  storylist::addButton(page, "image/another/btn_sort1_1.png", keys[0], [=, this](engine::Ref*) { choose(sortKey, 0, keyMarker, keys[0]); });
  storylist::addButton(page, "image/another/btn_sort1_4.png", keys[1], [=, this](engine::Ref*) { choose(sortKey, 1, keyMarker, keys[1]); });
  storylist::addButton(page, "image/another/btn_sort1_up.png", orders[0], [=, this](engine::Ref*) {
    choose(sortOrder, 0, orderMarker, orders[0]);
  });
  storylist::addButton(page, "image/another/btn_sort1_down.png", orders[1], [=, this](engine::Ref*) {
    choose(sortOrder, 1, orderMarker, orders[1]);
  });
}

void NodeMemorialStoryTop::buildFilterPage(engine::Node* page) {
  const engine::Size size = page->getContentSize();
  girlChooser_ = std::make_unique<GirlChooser>(*this, page, girlFilter);
  for (int rare = 1; rare <= kRarities; ++rare) {
    // Reads the flag each time it is called, so the same function gives the first picture and the
    // one after a toggle. The file number is the rarity plus 3: rarity 1 uses btn_sort2_on4.png or
    // btn_sort2_off4.png.
    const auto picture = [rare, this] {
      return engine::formatText(rarityExcluded[static_cast<size_t>(rare - 1)] ? "image/another/btn_sort2_off%d.png"
                                                                             : "image/another/btn_sort2_on%d.png",
                                rare + 3);
    };
    // Rarities 1 to 4 get tags 1003 to 1006. The callback is created before its button is
    // returned, so it finds the button on the page by this tag.
    const int tag = kFirstRarityTag + rare - 1;
    storylist::addButton(page, picture(), {size.width / 2 + kRarityX[rare - 1], size.height / 2 - 30},
              [this, rare, page, tag, picture](engine::Ref*) {
                Manager::playSE(Manager::kSePositive, false);
                rarityExcluded[static_cast<size_t>(rare - 1)] = !rarityExcluded[static_cast<size_t>(rare - 1)];
                ui::setButtonImage(ui::buttonItem(page->getChildByTag(tag)), Manager::getPathServerImage(picture()));
              },
              0, tag);
  }
  // Clears the rarity and girl filters but leaves the sort key and order. The toggles are
  // repainted here because their pictures do not follow the flags by themselves.
  storylist::addButton(page, "image/another/btn_reset.png", {size.width / 2 + 110, size.height / 2 - 170}, [this, page](engine::Ref*) {
    Manager::playSE(Manager::kSeNegative, false);
    rarityExcluded.fill(false);
    for (int rare = 1; rare <= kRarities; ++rare) {
      if (engine::Node* toggle = page->getChildByTag(kFirstRarityTag + rare - 1)) {
        ui::setButtonImage(ui::buttonItem(toggle),
                           Manager::getPathServerImage(engine::formatText("image/another/btn_sort2_on%d.png", rare + 3)));
      }
    }
    girlChooser_->reset();
  });
}

// The kept scroll position is dropped first because updateList restores it, and it belongs to the
// old order. rows must be sorted and filtered before the cards and the count are rebuilt. The
// popup and its chooser go last, together, so that showSortPopup can open a new pair.
void NodeMemorialStoryTop::applySortPopup() {
  DataUser::getInstance()->cardListScrollPercent = storylist::kNoScrollPosition;
  setSortData();
  for (engine::Node* card : cards_) card->setPosition(kFarAway);
  updateList();
  updateCardLabel();
  removeChildByTag(kSortPopupTag);
  girlChooser_.reset();
}
