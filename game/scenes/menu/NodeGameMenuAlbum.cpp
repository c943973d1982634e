/*
 * Builds the grid's nodes once, then sorts and filters by moving them. onEnter loads fullList,
 * derives shownList and lays out the screen; a node carries its entry's _TARGET_INDEX as tag,
 * which links shownList back to the nodes. A changed choice goes from working to DataUser, then
 * through setSortData, clearList and updateList. The scroll position flows both ways between grid
 * and slider, through onScroll and the onSlide event.
 */
#include "scenes/menu/NodeGameMenuAlbum.h"

#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/CardGrid.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/NodeCommonSlider.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr int kMemorialSceneId = 260;
constexpr int kMasterDetailType = 23;
constexpr engine::Size kCompletionBox{123, 25};
constexpr engine::Vec2 kMemorialAt{10, 272.5f};
// Filtered-out nodes are parked here rather than removed, so they can be placed again without
// being rebuilt.
constexpr engine::Vec2 kOutOfSight{0, -99999};
constexpr const char* kInk = "363636";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

NodeGameMenuAlbum* NodeGameMenuAlbum::createWithParent(Base* scene) {
  auto* panel = createNode<NodeGameMenuAlbum>();
  if (panel) panel->parentScene = scene;
  return panel;
}

void NodeGameMenuAlbum::onEnter() {
  BaseNode::onEnter();
  // A later entry keeps the existing nodes. getSize comes before setUpUi, which places everything
  // from visibleSize.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  initValues();
  setUpUi();
}

void NodeGameMenuAlbum::initValues() {
  fullList = album::entries(DataMaster::getInstance()->getCharaData(), DataUser::getInstance()->userAlbum_get());
  // A copy of the applied choices: changing it leaves the list alone until apply has written it to
  // DataUser.
  working = album::Choices::applied();
  ownedCount = album::ownedCount(fullList);
  setSortData();
}

void NodeGameMenuAlbum::setSortData() { shownList = album::shown(fullList, album::Choices::applied()); }

void NodeGameMenuAlbum::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  storylist::addLayer(*this);
  popup::addTouchBarrier(panelLayer);
  if (DataUser::getInstance()->isWideScreen) storylist::addPicture(panelLayer, "image/bg/bg_x0.png", {w / 2, h / 2});
  storylist::addPicture(panelLayer, "image/bg/bg56.png", {w / 2, h / 2});
  storylist::addHeader(*this, "image/another/header_album.png", cardgrid::kHeaderShiftX);
  storylist::addBackButton(*this, [this] { onBack(nullptr); });
  slider_ = cardgrid::addSlider(*this);
  cardgrid::addArrows(*this, [this](engine::Ref* s, int direction) { direction < 0 ? onLeft(s) : onRight(s); });
  sortButton_ = storylist::addButton(panelLayer, sortButtonImage(), {w / 2 + cardgrid::kSortButtonAt.x, h / 2 + cardgrid::kSortButtonAt.y},
                                     [this](engine::Ref* s) { onSort(s); }, 3);
  slideRightNodes.push_back(sortButton_);
  addCompletion();
  addGridFrame();
  slideRightNodes.push_back(storylist::addButton(panelLayer, "image/memorial/btn_album_history_story.png",
                                                 {w / 2 + kMemorialAt.x, h / 2 + kMemorialAt.y}, [](engine::Ref*) {
                                                   Manager::playSE(Manager::kSePositive, false);
                                                   DataUser::getInstance()->cardListScrollPercent = storylist::kNoScrollPosition;
                                                   Manager::gotoScene(kMemorialSceneId);
                                                 }, 2));
  // setUpList makes the nodes without a position, clearList parks them all, and updateList brings
  // in the shown ones, so this order matters.
  setUpList();
  clearList();
  updateList();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameMenuAlbum::addCompletion() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* frame = storylist::addPicture(panelLayer, "image/another/frame_comp.png", {w / 2 + cardgrid::kCountAt.x, h / 2 + cardgrid::kCountAt.y});
  slideRightNodes.push_back(frame);
  engine::Label* count = Manager::getCommonLbl(16);
  count->setTextColor(Manager::hexToColor(kInk, 255));
  count->setDimensions(kCompletionBox.width, kCompletionBox.height);
  count->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  count->setAnchorPoint({0, 0});
  count->setPosition(0, 0);
  // Counts against fullList, so the figures cover the whole album and a filter does not change
  // them.
  count->setString(engine::formatText("%d / %d", ownedCount, static_cast<int>(fullList.size())));
  frame->addChild(count);
}

void NodeGameMenuAlbum::addGridFrame() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  slideRightNodes.push_back(storylist::addPicture(panelLayer, "image/another/popup_3.png", {w / 2, h / 2 - cardgrid::kBoardDrop}));
  grid = cardgrid::addWindow(*this, [this] { onScroll(); });
}

void NodeGameMenuAlbum::setUpList() {
  layout = engine::Node::create();
  for (const FieldMap& entry : fullList) {
    const int tag = intOf(entry, "_TARGET_INDEX");
    if (!fieldOf(entry, "IS_GET").asBool()) {
      engine::Node* blank = ui::sprite(Manager::getPathServerImage("image/another/icon_noget.png"));
      const float width = blank->getContentSize().width;
      // Scales the blank to the size of a card: a picture 152 wide gets 114 / 152 = 0.75. A width
      // of 0 keeps scale 1 instead of dividing by zero.
      blank->setScale(width > 0 ? kCardSize / width : 1);
      layout->addChild(blank, 1, tag);
      continue;
    }
    NodeCommonCharaButton* card = NodeCommonCharaButton::createMasterWithParent(parentScene, this, intOf(entry, "ID"), kCardSize);
    // A card that could not be made leaves its tag unused; updateList then finds no node and keeps
    // that cell empty.
    if (!card) continue;
    card->setBadge(intOf(entry, "STATUS") == 1, intOf(entry, "STATUS_EVO_LV_MAX") == 1, intOf(entry, "STATUS_EVO_LOVE_MAX") == 1);
    // Copied while the list is built, so isFromProfile has to be set before the panel is first
    // entered.
    card->isProfileMemberChange = isFromProfile;
    layout->addChild(card, 1, tag);
  }
  grid->addChild(layout, 1, kLayoutTag);
  grid->jumpToLeft();
}

void NodeGameMenuAlbum::clearList() {
  for (engine::Node* node : layout->getChildren()) node->setPosition(kOutOfSight);
}

void NodeGameMenuAlbum::updateList() {
  setSortBtnImage();
  for (size_t i = 0; i < shownList.size(); ++i) {
    engine::Node* node = layout->getChildByTag(intOf(shownList[i], "_TARGET_INDEX"));
    if (!node) continue;
    // Fills column by column: with four rows, i = 5 goes to column 1, row 1, at x = 134 + 67 = 201
    // and 124 + 10 + 62 = 196 below the window's top.
    const float column = static_cast<float>(i / kRows);
    const float row = static_cast<float>(i % kRows);
    node->setPosition(kColumnWidth * column + kColumnWidth / 2, kWindow.height - kRowHeight * row - kTopMargin - kRowHeight / 2);
  }
  // Rounds up: 9 cards need (9 + 3) / 4 = 3 columns, 412 wide with the margin. The inner area is
  // never narrower than the window, so an empty or short list has a scroll range of 0.
  const auto columns = static_cast<float>((shownList.size() + kRows - 1) / kRows);
  const engine::Size inner{std::max(kWindow.width, kTopMargin + kColumnWidth * columns), kWindow.height};
  layout->setContentSize(inner);
  grid->jumpToLeft();
  grid->setInnerContainerSize(inner);
  scrollOffset = 0;
  slider_->setValue(0);
}

float NodeGameMenuAlbum::scrollRange() const { return grid->getInnerContainerSize().width - kWindow.width; }

void NodeGameMenuAlbum::onScroll() {
  // The inner container moves left as the grid scrolls right, so its x is negated. With a range of
  // 400, x = -100 gives offset 100 and slider value 0.25; a range of 0 puts the slider at 0.
  scrollOffset = -grid->getInnerContainerPosition().x;
  const float range = scrollRange();
  slider_->setValue(range > 0 ? scrollOffset / range : 0);
}

void NodeGameMenuAlbum::onLeft(engine::Ref* sender) {
  Manager::playSE("se_swipe", false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  cardgrid::turnPage(grid, scrollOffset, -1);
}

void NodeGameMenuAlbum::onRight(engine::Ref* sender) {
  Manager::playSE("se_swipe", false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  cardgrid::turnPage(grid, scrollOffset, 1);
}

void NodeGameMenuAlbum::onBack(engine::Ref* sender) { slideOutOnBack(sender, "backToTopFromAlbum"); }

std::string NodeGameMenuAlbum::sortButtonImage() const {
  const char* order = DataUser::getInstance()->albumSortOrder != 0 ? "down" : "up";
  const int type = DataUser::getInstance()->albumSortType;
  // The picture numbers do not follow the sort types: type 0 uses 1, type 1 uses 3 and type 2 uses
  // 4, so descending by rarity gives btn_sort_down4.png.
  const int picture = type == 1 ? 3 : type == 2 ? 4 : 1;
  return engine::formatText("image/another/btn_sort_%s%d.png", order, picture);
}

void NodeGameMenuAlbum::setSortBtnImage() {
  ui::setButtonImage(ui::buttonItem(sortButton_), Manager::getPathServerImage(sortButtonImage()));
}

void NodeGameMenuAlbum::onSortConditionChange() {
  // setSortData reads DataUser, so working must be applied first. clearList has to come before
  // updateList, which moves only the shown cards and would leave the filtered-out ones in their
  // old cells.
  working.apply();
  setSortData();
  clearList();
  updateList();
}

void NodeGameMenuAlbum::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "backToTopFromAlbum") {
    // onBack passes one name for both cases; where the panel was opened from is told apart only
    // here.
    if (parentScene) parentScene->eventFromView(isFromProfile ? "backToProfileFromAlbum" : "backToTopFromAlbum", nullptr);
  } else if (name == "onSlide") {
    // The slider's value is a fraction of the range, as in onScroll, while the grid takes percent.
    if (auto* slider = dynamic_cast<NodeCommonSlider*>(sender)) grid->jumpToPercentHorizontal(slider->value * 100);
  } else if (name == "onACListOpen" || name == "onACListSelect" || name == "onACListClose") {
    if (girlChooser_) girlChooser_->onListEvent(name);
  } else if (name == "onCommonCharaTap") {
    auto* card = dynamic_cast<NodeCommonCharaButton*>(sender);
    if (!card || !parentScene) return;
    Manager::playSE(Manager::kSePositive, false);
    FieldMap params{{"type", kMasterDetailType}, {"masterCharaId", card->charaId}};
    if (isFromProfile) params["IS_PROFILE_MENBER_CHANGE"] = 1;
    parentScene->showCharaDetailPopup(params);
  }
}
