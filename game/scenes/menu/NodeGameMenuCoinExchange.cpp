/*
 * Lets the player choose how many of each item to give up and trades them for coins. initValues
 * sorts the master rows and adds the held count to each; a row's index then links rows,
 * selectedCounts, the row frame and its label tags. A press sets pressedPlusIndex or
 * pressedMinusIndex, which is used at once and again by step while the button is held. onExchange
 * stores the chosen counts as one change, lowers the held counts and clears the choice. coinsToGet
 * stays the sum of each chosen count times its row's COIN.
 */
#include "scenes/menu/NodeGameMenuCoinExchange.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/Base.h"
#include "scenes/menu/HoldButton.h"
#include "widgets/menu/ItemListFrame.h"
#include "widgets/menu/SettingsFrame.h"

namespace {

constexpr const char* kSeLight = "se_btn_light";
constexpr const char* kRed = "ea0000";
constexpr const char* kInk = "363636";
// The chosen counts' pink, deep enough to read on the rows' paper (the brighter one does not).
constexpr const char* kPink = "d6006b";
constexpr int kCoinType = 0;
constexpr int kCoinId = 1;
// Row 3 has its chosen count under tag 10003 and its held count under 20003, so both labels can be
// found in the one row frame.
constexpr int kSelectedTagBase = 10000;
constexpr int kHeldTagBase = 20000;
constexpr int kRowTagBase = 100;
constexpr int kExchangeTag = 100;
// Starting below zero adds twelve frames to the wait before the first repeat, so a short tap
// changes the count by one only.
constexpr int kFirstRepeat = -12;
constexpr int kFastestRepeat = 3;
constexpr int kTopZ = 3;
constexpr engine::Size kTotalBox{193, 35};

const itemframe::Layout kLayout{"image/another/header_coinchange.png", "image/another/btn_toitem.png", "onShowItemListFromCoinEx",
                                "image/another/frame_coinchange1.png", 10, 417, 220};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

engine::Node* addAt(engine::Node* layer, engine::Node* node, const engine::Vec2& at, int z) {
  node->setPosition(at);
  layer->addChild(node, z);
  return node;
}

}  // namespace

NodeGameMenuCoinExchange* NodeGameMenuCoinExchange::createWithParent(Base* scene) {
  return createForScene<NodeGameMenuCoinExchange>(scene);
}

void NodeGameMenuCoinExchange::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  initValues();
  setUpUi();
  // Interval 0 runs step every frame, which its frame counting relies on. It starts after setUpUi,
  // since stepping needs the rows and labels.
  schedule([this](float) { step(); }, 0, "repeat");
}

void NodeGameMenuCoinExchange::initValues() {
  DataUser* user = DataUser::getInstance();
  rows = DataUser::sortData(DataMaster::getInstance()->getCoinExchange(), "ORDER", true);
  // Cut before anything is indexed: selectedCounts is reset but not resized here, so row numbers
  // have to stay below kMaxRows.
  if (rows.size() > static_cast<size_t>(kMaxRows)) {
    engine::logWarning("coin exchange: %zu rows, only the first %d are offered", rows.size(), kMaxRows);
    rows.resize(static_cast<size_t>(kMaxRows));
  }
  // The held count is kept in this panel's copy of the row. stepRow takes it as the upper limit
  // and onExchange lowers it after a trade.
  for (FieldMap& row : rows) row["ITEM_COUNT"] = user->getCurrentItemCountByType(intOf(row, "ITEM_TYPE"), intOf(row, "ITEM_ID"));
  selectedCounts.fill(0);
  coinsToGet = 0;
}

void NodeGameMenuCoinExchange::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::ScrollView* view = itemframe::build(
      *this, kLayout, static_cast<int>(rows.size()), [this](engine::Ref* s) { onBack(s); });
  listContainer = view->getInnerContainer();
  setUpList();
  slideRightNodes.push_back(addAt(panelLayer, settingsframe::button("image/another/btn_clear.png", [this](engine::Ref* s) {
                                    Manager::playSE(Manager::kSeNegative, false);
                                    btnEffect(dynamic_cast<engine::Node*>(s));
                                    clearExchange();
                                  }),
                                  {w / 2 + 292, h / 2 - 290}, kTopZ));
  slideRightNodes.push_back(addAt(panelLayer, settingsframe::button("image/another/btn_change.png", [this](engine::Ref* s) {
                                    onExchange();
                                    btnEffect(dynamic_cast<engine::Node*>(s));
                                  }, kExchangeTag),
                                  {w / 2 + 442, h / 2 - 290}, kTopZ));
  engine::Node* coinFrame = settingsframe::picture("image/another/frame_coin.png");
  coinFrame->setAnchorPoint({0, 0});
  slideLeftNodes.push_back(addAt(panelLayer, coinFrame, {w / 2 - 514, h / 2 - 314}, 2));
  for (auto [label, x] : {std::pair{&heldCoinLabel, w / 2 - 433}, std::pair{&getCoinLabel, w / 2 - 180}}) {
    engine::Label* total = itemframe::rowLabel(16, kTotalBox, engine::TextHAlignment::CENTER, kInk, {}, "");
    total->setAnchorPoint({0.5f, 0.5f});
    *label = addAt(panelLayer, total, {x, h / 2 - 319}, kTopZ);
    slideLeftNodes.push_back(total);
  }
  setExchangeLabel();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameMenuCoinExchange::setUpList() {
  DataMaster* master = DataMaster::getInstance();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int index = static_cast<int>(i);
    const FieldMap& row = rows[i];
    engine::Node* frame = itemframe::addRowFrame(listContainer, "image/another/frame_coinchange.png", index);
    const FieldMap icon = master->getIconImagePath(intOf(row, "ITEM_TYPE"), intOf(row, "ITEM_ID"), 90, "");
    engine::Node* picture = ui::sprite(fieldOf(icon, "itemFileName").asString());
    picture->setPosition(64, 60);
    frame->addChild(picture, 1);
    frame->addChild(itemframe::rowLabel(20, {300, 30}, engine::TextHAlignment::LEFT, kRed, {118, 70},
                                        fieldOf(row, "NAME").asString()));
    frame->addChild(itemframe::rowLabel(15, {300, 30}, engine::TextHAlignment::RIGHT, kInk, {130, 62},
                                        std::to_string(intOf(row, "ITEM_COUNT"))),
                    0, kHeldTagBase + index);
    frame->addChild(itemframe::rowLabel(18, {200, 30}, engine::TextHAlignment::LEFT, kInk, {208, 13},
                                        Manager::getCommaFormat(intOf(row, "COIN"))));
    engine::Label* selected = Manager::getCommonLbl2(21);
    selected->setDimensions(200, 40);
    selected->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    selected->setLineHeight(20);
    selected->setTextColor(Manager::hexToColor(kPink, 255));
    selected->setAnchorPoint({0, 0});
    selected->setPosition(255, 14);
    selected->setString("0");
    frame->addChild(selected, 0, kSelectedTagBase + index);
    // plus is copied into each lambda by an init capture, because C++17 cannot capture a
    // structured binding by name. The index is copied too, so a callback keeps its own row.
    for (const auto& [image, x, plus] : {std::tuple{"image/another/btn_minus.png", 291.0f, false},
                                        std::tuple{"image/another/btn_plus.png", 421.0f, true}}) {
      engine::Sprite* button = holdbutton::create(
          settingsframe::path(image),
          [this, index, plus = plus](engine::Node*) {
            engine::log(plus ? "+ tag[%d]" : "- tag[%d]", index);
            (plus ? pressedPlusIndex : pressedMinusIndex) = index;
            // The pressed index is set before this, because both calls read it to know their row.
            // Setting the counter gives each new press the long first wait.
            plus ? usePlusItem() : useMinusItem();
            repeatCounter = kFirstRepeat;
          },
          [this, index, plus = plus](engine::Node*) {
            engine::log(plus ? "+ tag[%d]" : "- tag[%d]", index);
            (plus ? pressedPlusIndex : pressedMinusIndex) = -1;
          });
      button->setTag(index);
      button->setPosition(x, 33);
      frame->addChild(button, 2);
    }
  }
}

// Only listContainer's children are searched, so kExchangeTag, the same number as row 0's tag,
// does not clash on the panel layer.
engine::Node* NodeGameMenuCoinExchange::rowFrame(int index) const { return listContainer->getChildByTag(kRowTagBase + index); }

void NodeGameMenuCoinExchange::stepRow(int index, int step) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  int& count = selectedCounts[static_cast<size_t>(index)];
  const FieldMap& row = rows[static_cast<size_t>(index)];
  const int next = count + step;
  // Refuses a step below 0 or above the held count, without sound or change: with 5 held and 5
  // chosen, plus does nothing.
  if (next < 0 || next > intOf(row, "ITEM_COUNT")) return;
  count = next;
  Manager::playSE(kSeLight, false);
  ui::setText(rowFrame(index)->getChildByTag(kSelectedTagBase + index), std::to_string(count));
  // Adjusted by the difference instead of summed anew: at COIN 200, going from 3 to 2 takes the
  // total from 600 to 400. This stays right only while a count changes nowhere but here and in
  // clearExchange, which zeroes both.
  coinsToGet += step * intOf(row, "COIN");
  setExchangeLabel();
}

void NodeGameMenuCoinExchange::usePlusItem() { stepRow(pressedPlusIndex, 1); }

void NodeGameMenuCoinExchange::useMinusItem() { stepRow(pressedMinusIndex, -1); }

// A held button steps at once, again 24 frames later, then ever faster down to every third
// frame.
void NodeGameMenuCoinExchange::step() {
  // Release brings back the slow starting interval, so the next hold speeds up from the beginning.
  if (pressedPlusIndex < 0 && pressedMinusIndex < 0) {
    repeatCounter = 0;
    repeatInterval = kRepeatInterval;
    return;
  }
  if (repeatCounter > repeatInterval) return;
  if (++repeatCounter < repeatInterval) return;
  repeatCounter = 0;
  pressedPlusIndex >= 0 ? usePlusItem() : useMinusItem();
  if (repeatInterval > kFastestRepeat) --repeatInterval;
}

void NodeGameMenuCoinExchange::setExchangeLabel() {
  ui::setText(heldCoinLabel, Manager::getCommaFormat(DataUser::getInstance()->userCoin));
  ui::setText(getCoinLabel, Manager::getCommaFormat(coinsToGet));
}

bool NodeGameMenuCoinExchange::isBusy() const {
  // A held button counts as busy, so that clearing or exchanging does not run between two of its
  // repeats.
  if (pressedPlusIndex >= 0 || pressedMinusIndex >= 0) return true;
  if (isAnimating) engine::log("Animating!!!!");
  return isAnimating;
}

void NodeGameMenuCoinExchange::clearExchange() {
  if (isBusy()) return;
  for (size_t i = 0; i < rows.size(); ++i) {
    selectedCounts[i] = 0;
    ui::setText(rowFrame(static_cast<int>(i))->getChildByTag(kSelectedTagBase + static_cast<int>(i)), "0");
  }
  coinsToGet = 0;
  setExchangeLabel();
}

// The coins and the items they were bought with are one change.
void NodeGameMenuCoinExchange::onExchange() {
  if (isBusy()) return;
  DataUser* user = DataUser::getInstance();
  // Taken before clearExchange zeroes the counts; it only decides whether the sound plays. With
  // nothing chosen the change contains no exchange.
  const bool exchanged = std::any_of(selectedCounts.begin(), selectedCounts.end(), [](int count) { return count > 0; });
  const bool stored = user->inOneChange("coin exchange", [&] {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (selectedCounts[i] <= 0) continue;
      // Gives up the chosen number of items for coins: 3 items at COIN 50 yield 150.
      user->exchangeItem({{"ITEM_TYPE", intOf(rows[i], "ITEM_TYPE")}, {"ITEM_ID", intOf(rows[i], "ITEM_ID")},
                          {"ITEM_NUM", selectedCounts[i]}},
                         {{"ITEM_TYPE", kCoinType}, {"ITEM_ID", kCoinId}, {"ITEM_NUM", intOf(rows[i], "COIN") * selectedCounts[i]}});
    }
  });
  // The counts have not been cleared yet, so a retry from the popup exchanges the same choice. The
  // rows and labels below change only after the change was stored.
  if (!stored) return parentScene->showStorageFullPopup([this] { onExchange(); });
  for (size_t i = 0; i < rows.size(); ++i) {
    if (selectedCounts[i] <= 0) continue;
    FieldMap& row = rows[i];
    // Lowered here because initValues fetches the count only once; without this, stepRow would
    // still allow items already traded.
    row["ITEM_COUNT"] = intOf(row, "ITEM_COUNT") - selectedCounts[i];
    const int index = static_cast<int>(i);
    ui::setText(rowFrame(index)->getChildByTag(kHeldTagBase + index), Manager::getCommaFormat(intOf(row, "ITEM_COUNT")));
  }
  // Also shows the new coin total, as it ends in setExchangeLabel, which reads userCoin again.
  clearExchange();
  if (exchanged) Manager::playSE("se_shop_buy", false);
}

void NodeGameMenuCoinExchange::onBack(engine::Ref* button) { slideOutOnBack(button, "backToTopFromItemList"); }

void NodeGameMenuCoinExchange::leave(const char* name) {
  // Reset before the scene hears of the exit, so whatever it opens next finds no stored scroll
  // position.
  DataUser::getInstance()->menuListScrollPercent = itemframe::kNoScrollPosition;
  if (parentScene) parentScene->eventFromView(name, nullptr);
}

void NodeGameMenuCoinExchange::eventFromView(std::string name, engine::Ref*) {
  if (name == "backToTopFromItemList" || name == "onShowItemListFromCoinEx") leave(name.c_str());
}
