/*
 * Shows what the last draw left in DataUser and lets the player act on it. Setting up decides
 * first whether items are revealed one by one, then builds the page, then opens the popups the
 * draw has earned; update drives the reveal afterwards. Drawing again writes the choice back to
 * DataUser and asks for confirmation, and the answer returns to eventFromView as an event name.
 * There flow_ has to be confirmed before its confirmation is taken, and only a taken confirmation
 * starts a draw.
 */
#include "scenes/gacha/GameGachaResultScene.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "widgets/menu/ItemListFrame.h"

namespace {
constexpr int kCardRow = 2;
constexpr int kOldCardRow = 0;
constexpr int kFriendGacha = 1;
constexpr int kJewelGacha = 0;
constexpr int kLargeCard = 10;
constexpr int kSmallCard = 11;
constexpr int kTopZ = 999999999;
constexpr int kBonusTag = 99999993;
constexpr int kTutorialTag = 66666666;
constexpr int kTopScene = 50;
constexpr int kScoutScene = 70;
constexpr int kHomeScene = 0;
constexpr int kCardsPerLine = 6;
// Added to the row index, this gives each hidden item a tag that revealNextItem can find: row 3 is
// tagged 5003.
constexpr int kItemTagBase = 5000;

bool isCard(const FieldMap& row) {
  const int type = fieldOf(row, "TYPE").asInt();
  return type == kCardRow || type == kOldCardRow;
}

engine::Node* picture(engine::Node* parent, const std::string& path, const engine::Vec2& at, int z = 1) {
  engine::Node* node = ui::sprite(Manager::getPathServerImage(path));
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

// Draw kinds after which the result offers no draw again.
bool isOneOff(int kind) { return kind == 101 || kind == 102 || kind == 103 || kind == 201; }
}  // namespace

engine::Scene* GameGachaResultScene::createScene() { return createSceneWith<GameGachaResultScene>(); }

bool GameGachaResultScene::init() {
  if (!Base::init()) return false;
  // Has to come before setUpUi, which reads isItemReveal to decide whether items start out
  // transparent.
  initValues();
  setUpUi();
  checkOmakePopup();
  checkScratchPopup();
  checkStampPopup();
  scheduleUpdate();
  return true;
}

// Starts the one-by-one reveal only for a scout, and only if some row has TYPE 1; revealIndex then
// points at the first such row. Otherwise isItemReveal keeps its default of false and update does
// nothing.
void GameGachaResultScene::initValues() {
  DataUser* user = DataUser::getInstance();
  if (user->isGachaFromScout == 0) return;
  const FieldMapList& rows = user->gachaResults;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (fieldOf(rows[i], "TYPE").asInt() != 1) continue;
    isItemReveal = true;
    revealIndex = static_cast<int>(i);
    return;
  }
}

// Spaces the centres 180 apart, in one line for up to six rows and in two lines beyond that, each
// line centred by stepping back 90 per gap. Three rows stand at -180, 0 and 180 from the middle,
// before the shift of 20 that every position gets.
engine::Vec2 GameGachaResultScene::getCardPos(int i, int n) const {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Vec2 at;
  if (n <= kCardsPerLine) {
    at = {w / 2 - static_cast<float>(n - 1) * 90 + 180 * static_cast<float>(i), h / 2 + 10};
  } else if (i < kCardsPerLine) {
    at = {w / 2 - 450 + 180 * static_cast<float>(i), h / 2 + 116};
  } else {
    // n - 7 is the number of gaps in the lower line. With 11 rows it holds five, from 4 * 90 = 360
    // left of the middle to 360 right of it.
    at = {w / 2 - static_cast<float>(n - 7) * 90 + 180 * static_cast<float>(i - kCardsPerLine), h / 2 - 104};
  }
  at.x += 20;
  return at;
}

void GameGachaResultScene::setUpUi() {
  DataUser* user = DataUser::getInstance();
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* background = picture(this, "image/bg/bg_gacha_result.png", {w / 2, h / 2}, 0);
  if (background->getContentSize().width > 0) background->setScale(w / background->getContentSize().width);
  picture(this, "image/gacha/header_gacha_result.png", {w / 2 - 328, h / 2 + 270});
  if (user->isTutorialEnd) {
    engine::Node* back = ui::imageButton(Manager::getPathServerImage("image/system/btn_back.png"), [this](engine::Ref* s) { onBack(s); });
    back->setPosition(w / 2 - 488, h / 2 + 270);
    addChild(back, 2);
  }
  const FieldMapList& rows = user->gachaResults;
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i < n; ++i) {
    const FieldMap& row = rows[static_cast<size_t>(i)];
    const engine::Vec2 at = getCardPos(i, n);
    const int id = fieldOf(row, "ID").asInt();
    if (!isCard(row)) {
      engine::Node* item = picture(this, "image/item/item94_1_" + std::to_string(id) + ".png", at, 1);
      item->setScale(1.33f);
      if (isItemReveal) {
        item->setTag(kItemTagBase + i);
        item->setOpacity(0);
      }
      continue;
    }
    const bool single = n == 1;
    // The row index goes along as the tag, from which onCardTap finds the row again.
    engine::Node* card = ui::imageButton(Manager::getPathServerCharaImage(id, 0, single ? kLargeCard : kSmallCard),
                                         [this](engine::Ref* s) { onCardTap(s); }, i);
    ui::buttonItem(card)->setScale(single ? 0.575f : 0.8125f);
    card->setPosition(at);
    addChild(card, 1);
    // The mark is a child of the scene, not of the card, so the card's scale does not shrink it,
    // and z 2 keeps it on top.
    if (fieldOf(row, "IS_NEW").asBool()) {
      picture(this, single ? "image/gacha/icon_new3.png" : "image/gacha/icon_new2.png",
              at + (single ? engine::Vec2{90, 171} : engine::Vec2{40, 96}), 2);
    }
  }
  const float y = h / 2 - 268;
  // Three endings: a scout gets a plain OK button, a finished tutorial gets the draw-again row,
  // and a running tutorial gets its popup, provided there is a first row to take the ID from.
  if (user->isGachaFromScout != 0) {
    engine::Node* ok = ui::imageButton(Manager::getPathServerImage("image/system/btn_ok1.png"), [this](engine::Ref* s) { onBack(s); });
    ok->setPosition(w / 2, y);
    addChild(ok, 2);
  } else if (user->isTutorialEnd) {
    addDrawAgain(DataMaster::getInstance()->getGachaData(user->selectedGachaId), y);
  } else if (!rows.empty()) {
    Manager::tutorialGA("id_7");
    showResetMarathonPop(fieldOf(rows.front(), "ID").asInt(), 0);
  }
}

// Works out what a repeat would be. kind stays 0 when none is offered, and then only an OK button
// appears.
void GameGachaResultScene::addDrawAgain(const FieldMap& gacha, float y) {
  DataUser* user = DataUser::getInstance();
  const float w = visibleSize.width;
  const int type = fieldOf(gacha, "GACHA_TYPE").asInt();
  const int price1 = fieldOf(gacha, "GACHA_1").asInt();
  int kind = 0;
  int held = 0;
  int price = 0;
  if (type == kFriendGacha) {
    // A count of 7 offers 7 draws at seven times GACHA_1; a count of 14 is cut to 10.
    const int n = user->getFriendGachaCanCount(price1);
    kind = std::min(n, 10);
    held = user->userFriendPoint;
    price = kind * price1;
  } else if (type == kJewelGacha && !isOneOff(user->gachaDrawType)) {
    // Eleven result rows offer an eleven-card draw again, any other number a single one. Free and
    // paid candy count together as the holdings.
    kind = user->gachaResults.size() == 11 ? 11 : 1;
    held = user->userFreeCandy + user->userCandy;
    price = fieldOf(gacha, kind == 11 ? "GACHA_11" : "GACHA_1").asInt();
  }
  if (kind < 1) {
    engine::Node* ok = ui::imageButton(Manager::getPathServerImage("image/system/btn_ok1.png"), [this](engine::Ref* s) { onBack(s); });
    ok->setPosition(w / 2, y);
    addChild(ok, 2);
    return;
  }
  const int look = type == kFriendGacha ? 2 : 1;
  // The tag is the gacha's place in gachaList, which onGacha turns back into its ID; the number of
  // draws travels in the capture.
  engine::Node* again = ui::imageButton(
      Manager::getPathServerImage("image/gacha/btn_gacha" + std::to_string(look) + "_" + std::to_string(kind) + ".png"),
      [this, kind](engine::Ref* s) { onGacha(s, kind); }, user->selectedGachaIndex);
  again->setPosition(w / 2 + 116, y);
  addChild(again, 2);
  engine::Node* frame = picture(this, "image/gacha/frame_again" + std::to_string(look) + ".png", {w / 2 - 114, y}, 2);
  // Red warns that the holdings fall short of the price; the button stays either way.
  frame->addChild(itemframe::rowLabel(16, {300, 30}, engine::TextHAlignment::RIGHT, held < price ? "eb0000" : "363636",
                                      {frame->getContentSize().width - 320, (frame->getContentSize().height - 30) / 2},
                                      std::to_string(held)),
                  2);
}

// revealFrames starts at 12, so the first item comes after 18 updates and each later one after 30.
void GameGachaResultScene::update(float) {
  if (!isItemReveal) return;
  if (++revealFrames < revealInterval) return;
  revealFrames = 0;
  revealNextItem();
}

// Handles one row per call. A row without a tagged item, such as a card among the items, still
// takes its turn and its sound, but nothing fades in.
void GameGachaResultScene::revealNextItem() {
  const int n = static_cast<int>(DataUser::getInstance()->gachaResults.size());
  if (revealIndex >= n) {
    isItemReveal = false;
    return;
  }
  Manager::playSE("se_chara_item_get", false);
  if (engine::Node* item = getChildByTag(kItemTagBase + revealIndex)) {
    item->runAction(engine::FadeIn::create(0.3f));
    if (engine::Node* effect = ui::particleOnce("particle/game_score.plist")) {
      effect->setPosition(item->getPosition());
      addChild(effect, 3);
    }
  }
  if (++revealIndex >= n) isItemReveal = false;
}

// Shows one bonus row at a time. The OK button advances bonusIndex and calls this again, so the
// popups follow one another until the index passes the end; an empty list shows none.
void GameGachaResultScene::checkOmakePopup() {
  const FieldMapList& bonus = DataUser::getInstance()->gachaBonusItems;
  if (bonusIndex < 0 || static_cast<size_t>(bonusIndex) >= bonus.size()) return;
  const FieldMap& row = bonus[static_cast<size_t>(bonusIndex)];
  Manager::playSE("se_rank_up", false);
  const popup::Frame frame = popup::open(this, kBonusTag);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* back = picture(frame.content, "image/login/popup_event_login.png", {w / 2, h / 2}, 0);
  const engine::Size size = back->getContentSize();
  back->addChild(itemframe::rowLabel(28, {size.width, 34}, engine::TextHAlignment::CENTER, "ffffff", {0, size.height - 50 - 34},
                                     fieldOf(row, "POPUP_MSG").asString()),
                 2);
  if (engine::Node* icon = DataMaster::getInstance()->getIconSprite(fieldOf(row, "ITEM_TYPE").asInt(), fieldOf(row, "ITEM_ID").asInt(), 80)) {
    icon->setPosition(size.width / 2, 118);
    back->addChild(icon, 2);
  }
  back->addChild(itemframe::rowLabel(19, {size.width, 26}, engine::TextHAlignment::CENTER, "363636", {0, 38 - 13},
                                     "×" + std::to_string(fieldOf(row, "ITEM_NUM").asInt())),
                 2);
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_ok.png"), {w / 2, h / 2 - 190}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    // Removed before the next one opens, because both carry the same tag.
    removeChildByTag(kBonusTag);
    ++bonusIndex;
    checkOmakePopup();
  });
  popup::scaleIn(frame.content);
}

// An empty record or a count of 0 ends the check. Otherwise the popup is reached through
// eventFromView, whose handler takes the gacha ID from the same record.
void GameGachaResultScene::checkScratchPopup() {
  const FieldMap& chance = DataUser::getInstance()->scratchChance;
  if (chance.empty() || fieldOf(chance, "SCRATCH_LEFT_COUNT").asInt() <= 0) return;
  Manager::playSE("se_rank_up", false);
  eventFromView("onCloseCanScratchPop", nullptr);
}

void GameGachaResultScene::checkStampPopup() {
  const FieldMap& stamp = DataUser::getInstance()->gachaStampInfo;
  if (stamp.empty() || fieldOf(stamp, "IS_STAMP_FULL").asInt() != 1) return;
  Manager::playSE("se_rank_up", false);
  showPopup({{"type", 1},
             {"title", "スタンプがたまりました"},
             {"message", "スタンプがたまりました\n次の11連の最後の1枚のURの確率が" + std::to_string(fieldOf(stamp, "UR_UP_PER").asInt()) + "UP"},
             {"negativeSelector", ""},
             {"positiveSelector", ""}});
}

void GameGachaResultScene::onBack(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  Manager::gotoScene(DataUser::getInstance()->isGachaFromScout != 0 ? kScoutScene : kTopScene);
}

// The tag is an index into gachaResults; a sender that is no node, or a tag outside the list, is
// ignored without a sound.
void GameGachaResultScene::onCardTap(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  const FieldMapList& rows = DataUser::getInstance()->gachaResults;
  if (!item || item->getTag() < 0 || static_cast<size_t>(item->getTag()) >= rows.size()) return;
  Manager::playSE(Manager::kSePositive, false);
  showCharaDetailPopup({{"type", 22}, {"userCharaId", fieldOf(rows[static_cast<size_t>(item->getTag())], "USER_CHARA_ID").asInt()}});
}

// The draw kind, gacha ID and list index are left in DataUser ahead of confirm, which is handed
// nothing but the scene.
void GameGachaResultScene::onGacha(engine::Ref* sender, int kind) {
  DataUser* user = DataUser::getInstance();
  user->gachaDrawType = kind;
  auto* item = dynamic_cast<engine::Node*>(sender);
  const int tag = item ? item->getTag() : -1;
  if (tag < 0 || static_cast<size_t>(tag) >= user->gachaList.size()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(item);
  user->selectedGachaId = fieldOf(user->gachaList[static_cast<size_t>(tag)], "ID").asInt();
  user->selectedGachaIndex = tag;
  GachaDrawFlow::confirm(*this);
}

// Names not known here go to flow_ first, and to Base only if flow_ does not take them.
void GameGachaResultScene::eventFromView(std::string name, engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  if (name == "onShowPurchasePop") {
    showPurchasePopup();
  } else if (name == "onGacha") {
    // Confirming comes first, since the next event returns at once if there is no confirmation to
    // take.
    flow_.confirmDraw();
    eventFromView("onPostPurchaseSummaryComplete", sender);
  } else if (name == "onPostPurchaseSummaryComplete") {
    if (!flow_.takeConfirmation()) return;
    flow_.dropTutorialCard();
    flow_.draw(*this);
  } else if (name == "onCloseCanScratchPop") {
    showGachaScratchPop(fieldOf(user->scratchChance, "CAN_SCRATCH_GACHA_ID").asInt());
  } else if (name == "onTutorialGachaNo") {
    Manager::tutorialGA("id_7_2");
    // Turning down the first card counts as agreeing to another draw, so this joins the normal
    // confirmed path.
    eventFromView("onGacha", sender);
  } else if (name == "onTutorialGachaOk") {
    // Keeping the card brings the album up to date before the guide goes on; with no result row
    // that step is left out.
    if (!user->gachaResults.empty()) {
      user->userAlbumCheckAndUpdate(user->userChara_get(fieldOf(user->gachaResults.front(), "USER_CHARA_ID").asInt()));
    }
    Manager::tutorialGA("id_7_1");
    user->tutorialPhase = 8;
    user->tutorialStep = 3;
    addChild(NodeCommonTutorial::createWithParent(this, FieldMap{}), kTopZ, kTutorialTag);
  } else if (name == "onTutorialNext") {
    removeChildByTag(kTutorialTag);
    Manager::tutorialGA("id_8");
    user->tutorialPhase = 9;
    user->tutorialStep = 1;
    // The tab the draw asked to come back to is not come back to: no later screen may jump.
    user->jumpTargetId = 0;
    Manager::gotoScene(kHomeScene);
  } else if (name == "onCloseGachaScratchPop") {
    return;
  } else if (!flow_.handle(name)) {
    Base::eventFromView(name, sender);
  }
}
