// NodeGameLessonCharaList: mode 5, parting with cards for coins: marks up to 60 cards (or
// every unlocked N card at once), shows them with the coin total, warns when a rarer card is
// among them, and sells through the store's one-transaction sale, then logs it.
#include <algorithm>
#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/CardGrowthStore.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "net/DataServer.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

constexpr int kSaleButtonTag = 100;
constexpr int kAllNButtonTag = 200;
constexpr engine::Size kListWindow{630, 220};
constexpr int kPerLine = 6;
constexpr float kLinePitch = 110;
constexpr float kCardPitch = 100;
constexpr float kCardSize = 90;
constexpr float kButtonDrop = 230;
// "人選択中" starts here on the footer; the count of cards chosen ends here.
constexpr float kChosenX = 580;
constexpr engine::Size kChosenCountBox{80, 40};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

int priceOf(const FieldMap& row) { return growth::salePrice(row); }

}  // namespace

void NodeGameLessonCharaList::addSaleParts() {
  const auto item = [this](const char* image, float x, auto onTap, int tag) {
    engine::Node* button = lessonparts::addButton(panelLayer, image, lessonparts::at(*this, x, -290), onTap, 3);
    button->setTag(tag);
    slideRightNodes.push_back(button);
  };
  item("image/lesson/btn_rare1.png", 142, [this](engine::Ref* s) { onRareOneAll(s); }, kAllNButtonTag);
  item("image/lesson/btn_lesson_clear.png", 292, [this](engine::Ref* s) { onClear(s); }, -1);
  // Passing false marks the cards as hand-picked, so answering no in the popup keeps them
  // selected.
  item("image/lesson/btn_bye_buy.png", 442, [this](engine::Ref* s) { onSalePopup(s, false); }, kSaleButtonTag);
  addBottomFrame("image/lesson/frame_bye_under.png");
  setTotalSaleLabel();
}

void NodeGameLessonCharaList::setTotalSaleLabel() {
  // Callers may refresh the totals even when this label has not been made.
  if (!coinLabel) return;
  coinLabel->setString(Manager::getCommaFormat(DataUser::getInstance()->userCoin));
  costLabel->setString(Manager::getCommaFormat(saleTotal));
}

void NodeGameLessonCharaList::onSaleTap(NodeCommonCharaButton* button) {
  const int change = toggleMark(button, saleIds, kMaxSaleMarks, "お別れ",
                                engine::formatText("お別れは一度に\n%d人までしかできません。", kMaxSaleMarks));
  // The result of toggleMark carries the sign: 1 adds the card's price, -1 takes it back and 0
  // leaves the total alone.
  saleTotal += change * priceOf(rowOf(button));
  setTotalSaleLabel();
}

// Fills saleIds directly instead of through toggleMark, so the kMaxSaleMarks limit does not apply
// here.
void NodeGameLessonCharaList::onRareOneAll(engine::Ref* sender) {
  // Earlier marks go first, since the loop adds ids and prices without looking for duplicates.
  onClear(nullptr);
  const FieldMapList& joined = DataUser::getInstance()->joinUserCharaList;
  for (size_t i = 0; i < joined.size(); ++i) {
    const FieldMap& row = joined[i];
    // buttons[i] has to belong to joined[i], so both lists must keep the same order. Favourites
    // and cards with a disabled button are passed over.
    if (intOf(row, "RARE") != 1 || intOf(row, "FAVORITE") != 0 || !buttons[i]->isEnabled) continue;
    saleIds.push_back(intOf(row, "ID"));
    saleTotal += priceOf(row);
  }
  setTotalSaleLabel();
  if (!saleIds.empty()) onSalePopup(sender, true);
}

// Walks the joined list rather than ids, so the rows come back in list order, not in the order of
// tapping, and an id without a row is left out.
FieldMapList NodeGameLessonCharaList::getSelectedIds(const std::vector<int>& ids) const {
  FieldMapList rows;
  for (const FieldMap& row : DataUser::getInstance()->joinUserCharaList) {
    if (std::find(ids.begin(), ids.end(), intOf(row, "ID")) != ids.end()) rows.push_back(row);
  }
  return rows;
}

void NodeGameLessonCharaList::onSalePopup(engine::Ref* sender, bool openedByAll) {
  openedByAll_ = openedByAll;
  if (saleIds.empty()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const FieldMapList rows = getSelectedIds(saleIds);
  // Kept in a member because onSaleConfirm needs it later, when yes is tapped.
  rareWarning_ = std::any_of(rows.begin(), rows.end(), [](const FieldMap& row) { return intOf(row, "RARE") > 1; });
  const popup::Frame frame = popup::openOnce(this, kSalePopupTag);
  // Without a dim node there is no new popup to fill.
  if (!frame.dim) return;
  popup::scaleIn(frame.content);
  engine::Node* picture = lessonparts::addPicture(frame.content, "image/lesson/popup_bye.png", lessonparts::at(*this, 0, 0), 1);
  // The content is never lower than the window: up to 12 cards keep 220, while 13 need three lines
  // and give 330.
  const float height = std::max(kListWindow.height, kLinePitch * std::ceil(static_cast<float>(rows.size()) / kPerLine));
  engine::ScrollView* list = engine::ScrollView::create();
  list->setDirection(engine::ScrollView::Direction::VERTICAL);
  list->setBounceEnabled(false);
  list->setContentSize(kListWindow);
  list->setInnerContainerSize({kListWindow.width, height});
  list->setAnchorPoint({0, 0});
  list->setPosition(15 + (picture->getContentSize().width - kListWindow.width) / 2, 57);
  picture->addChild(list, 1);
  for (size_t j = 0; j < rows.size(); ++j) {
    const FieldMap master = DataMaster::getInstance()->getCharaData(intOf(rows[j], "CHARA_ID"));
    NodeCommonCharaButton* card = NodeCommonCharaButton::createWithParent(parentScene, this, master, rows[j], kCardSize);
    card->setTag(kPopupButtonTag);
    // Heights count from the bottom, so the first line hangs from the top: with a height of 330
    // the lines stand at 275, 165 and 55.
    card->setPosition(50 + kCardPitch * static_cast<float>(j % kPerLine), height - kLinePitch * static_cast<float>(j / kPerLine) - 55);
    card->showRareImg(intOf(rows[j], "RARE"));
    card->showEvolveImg(intOf(rows[j], "STATUS"), intOf(rows[j], "RARE"));
    list->addChild(card);
  }
  list->jumpToTop();
  engine::Label* total = lessonparts::label(16, lessonparts::kInk, {300, 40}, engine::TextHAlignment::CENTER, Manager::getCommaFormat(saleTotal));
  total->setAnchorPoint({0, 0});
  total->setPosition(40, 1);
  picture->addChild(total, 2);
  engine::Label* chosen = lessonparts::label(16, lessonparts::kInk, {120, 40}, engine::TextHAlignment::LEFT, "人選択中");
  chosen->setAnchorPoint({0, 0});
  chosen->setPosition(kChosenX, 1);
  picture->addChild(chosen, 2);
  engine::Label* count = lessonparts::label(16, lessonparts::kPink, kChosenCountBox, engine::TextHAlignment::RIGHT,
                                            std::to_string(rows.size()));
  // Labels stand on their lower-left corner: the count's box ends where the words begin.
  count->setPosition(kChosenX - kChosenCountBox.width, 1);
  picture->addChild(count, 2);
  popup::addButton(frame.content, "image/system/btn_no.png", lessonparts::at(*this, -100, -kButtonDrop), [this] {
    // Marks set by the all-N button are dropped on no, while hand-made ones stay so the player can
    // go on choosing.
    if (openedByAll_) {
      openedByAll_ = false;
      onClear(nullptr);
    }
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kSalePopupTag);
  });
  popup::addButton(frame.content, "image/system/btn_yes.png", lessonparts::at(*this, 100, -kButtonDrop), [this] {
    Manager::playSE(Manager::kSePositive, false);
    onSaleConfirm();
  });
}

// With a rarer card among the rows, the sale waits for a second question and the sale popup stays
// open beneath it. Otherwise yes sells at once.
void NodeGameLessonCharaList::onSaleConfirm() {
  if (rareWarning_) {
    parentScene->showPopup({{"type", 1},
                            {"title", "警告"},
                            {"message", "お別れするメンバーに\n★★以上のレアメンバーが\n含まれています。\nよろしいですか？"},
                            {"negativeSelector", ""},
                            {"positiveSelector", "onSaleConfirmed"}});
    return;
  }
  removeChildByTag(kSalePopupTag);
  onSale();
}

// Reached by name, through the warning's positiveSelector. The sale popup is still up at this
// point and has to be removed here.
void NodeGameLessonCharaList::onSaleConfirmed() {
  removeChildByTag(kSalePopupTag);
  onSale();
}

// Sells first, while saleIds still holds the choice, and resets the selection order and the total
// whatever the outcome.
void NodeGameLessonCharaList::onSale() {
  const growth::Outcome outcome = growth::CardGrowthStore::sell(saleIds);
  if (selection_) selection_->clearOrder();
  saleTotal = 0;
  // A refusal clears the marks, tells the player and returns before anything is posted to the
  // server.
  if (!outcome.done()) {
    engine::log("sale refused (%d)", static_cast<int>(outcome.refusal));
    onClear(nullptr);
    lessonparts::notice(*parentScene, "お別れ", "お別れできませんでした。");
    return;
  }
  // The cards to report come from the outcome, not from saleIds; the list is then rebuilt without
  // them.
  DataServer::getInstance()->postDeletedChara(outcome.leftCards);
  updateList();
}
