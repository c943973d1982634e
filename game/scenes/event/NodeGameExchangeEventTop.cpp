/*
 * Shows an exchange event's shop and takes a purchase from the tap to the reward. onExchange notes
 * the row and opens the count popup, onPlus and onMinus change the count, and onConfirm posts the
 * cost as negative points. The answer returns through eventFromView to onSpendAnswer, which grants
 * the item at once or, for campaign rows, after a second post. grant stores the present and the
 * new count, updates the row and leads through a short mask to the reward popup. selectedRow and
 * chosen are shared by all these steps, so they must keep their values from the confirmation to
 * the last popup.
 */
#include "scenes/event/NodeGameExchangeEventTop.h"

#include <algorithm>
#include <iterator>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/NodeCommonRule.h"
#include "widgets/event/EventParts.h"
#include "widgets/story/StoryListFrame.h"

namespace ep = eventparts;

namespace {

constexpr float kRowPitch = 114;
constexpr engine::Size kWindow{592, 456};
// Each base plus the row index gives a tag: row 5 has cell 1005, stamp 2005 and remaining label
// 3005. refreshRow and openMask find the nodes this way, while the exchange button carries the
// bare index.
constexpr int kCellTagBase = 1000;
constexpr int kStampTagBase = 2000;
constexpr int kRemainTagBase = 3000;
// The popup's count left runs from its place to the popup's right edge.
constexpr engine::Size kPopupRemainBox{80, 30};
constexpr int kPointsTag = 10;
constexpr int kTicketItemType = 1;
constexpr int kTicketItemId = 16;
constexpr int kTicketCap = 8;
constexpr int kTopZ = 3;
constexpr float kEffectSeconds = 1;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

engine::Node* iconOf(const FieldMap& row) {
  return DataMaster::getInstance()->getIconSprite(intOf(row, "ITEM_TYPE"), intOf(row, "ITEM_ID"), 80,
                                                  fieldOf(row, "IMG").asString());
}

}  // namespace

NodeGameExchangeEventTop* NodeGameExchangeEventTop::createWithParent(Base* scene) {
  return createForScene<NodeGameExchangeEventTop>(scene);
}

// Fills what setUpUi draws from, so it has to run first. The points come from the server data
// already received; no request is made here.
void NodeGameExchangeEventTop::readEvent(int eventId) {
  heldPoints = intOf(DataServer::getInstance()->getExchangeEventData(), "eventpoint");
  DataMaster* master = DataMaster::getInstance();
  exchangeEvent = master->getExchangeEvent(eventId);
  exchangeRows = master->getExchangeEventRewardPersonal(eventId);
}

// Reads the stored history on each call, with ID and SUB_ID together as the key, so the count is
// current as soon as grant has stored it.
int NodeGameExchangeEventTop::doneOf(const FieldMap& row) const {
  return intOf(DataUser::getInstance()->userExchangeEventHistory_get(intOf(row, "ID"), intOf(row, "SUB_ID")),
               "EXCHANGE_COUNT");
}

std::string NodeGameExchangeEventTop::remainingText(const FieldMap& row) const {
  const int max = intOf(row, "NUM_EXCHANGE_MAX");
  // A maximum of 0 means no limit, not nothing left. With a maximum of 5 and 2 done, the text is
  // 3回.
  return max == 0 ? std::string("無制限") : Manager::getCommaFormat(max - doneOf(row)) + "回";
}

void NodeGameExchangeEventTop::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* layer = ep::addScreenLayer(*this, fieldOf(exchangeEvent, "BG").asString());
  ep::addHeader(*this, layer, "image/event/header_exchange.png");
  showcase.build(*this, layer, DataMaster::getInstance()->getExchangeEventRewardMain(DataUser::getInstance()->eventId));
  // The card information shows the showcase's card: without a main reward there is none.
  if (!showcase.rewards.empty()) {
    cardInfo.build(*this, layer);
    cardInfo.takeEveryTouchWhileOpen();
    cardInfo.show(fieldOf(showcase.rewards.front(), "IMG").asInt());
    // Keeps the card information in step with the showcase: each turn passes the id of the card
    // now in front.
    showcase.onTurn = [this](int charaId) { cardInfo.show(charaId); };
  }
  listLayer_ = engine::Layer::create();
  listLayer_->setContentSize(visibleSize);
  layer->addChild(listLayer_, 1);
  // The list joins the nodes that slide in from the right. This has to come before setOutPosition
  // and showNodes, which work on the nodes registered by then.
  slideRightNodes.push_back(listLayer_);
  engine::Node* frame = ep::addPicture(listLayer_, "image/event/frame_exchange.png", {cx - 67, cy}, 0);
  frame->setAnchorPoint({0, 0.5f});
  ep::addRuleButton(*this, listLayer_, [this] { hideNodes("onRule"); });
  setUpPersonalRewadList(listLayer_);
  setOutPosition();
  showNodes("onEndShowNodes");
  schedule([this](float) { showcase.step(); }, 0, "showcase");
}

void NodeGameExchangeEventTop::setUpPersonalRewadList(engine::Node* list) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  pointsLabel_ = ep::addLabel(list, Manager::getCommaFormat(heldPoints), 16, ep::kInk, {300, 30},
                              engine::TextHAlignment::CENTER, {cx - 39, cy + 250});
  pointsLabel_->setTag(kPointsTag);
  ep::addLabel(list,
               engine::formatText("%d月%d日 %d:%02dまで", intOf(eventRow, "COMPLETE_MONTH"), intOf(eventRow, "COMPLETE_DAY"),
                                  intOf(eventRow, "COMPLETE_HOUR"), intOf(eventRow, "COMPLETE_MINUTE")),
               16, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {cx + 248, cy + 250});
  // The content is at least as high as the window. Four rows fill it exactly, 4 × 114 = 456, and
  // six rows make 684, which scrolls.
  const float height = std::max(kWindow.height, kRowPitch * static_cast<float>(exchangeRows.size()));
  engine::ScrollView* view = ep::addListWindow(*this, list, kWindow, height, {cx - 64, cy - 276});
  container_ = view->getInnerContainer();
  for (size_t i = 0; i < exchangeRows.size(); ++i) {
    const FieldMap& row = exchangeRows[i];
    const int index = static_cast<int>(i);
    engine::Node* cell = ep::addPicture(container_, "image/event/cell_exchange.png",
                                        {285, height - kRowPitch * static_cast<float>(i) - kRowPitch / 2}, 1);
    cell->setTag(kCellTagBase + index);
    engine::Node* icon = iconOf(row);
    icon->setPosition(70, 54);
    cell->addChild(icon, 1);
    engine::Node* stamp = ep::addPicture(cell, "image/event/icon_get.png", {70, 54}, 2);
    stamp->setTag(kStampTagBase + index);
    const int max = intOf(row, "NUM_EXCHANGE_MAX");
    const int done = doneOf(row);
    // The test for a maximum of at least 1 keeps an unlimited row, whose maximum is 0, from being
    // stamped as finished.
    stamp->setVisible(max >= 1 && done >= max);
    ep::addLabel(cell, fieldOf(row, "TITLE").asString(), 20, ep::kRed, {300, 30}, engine::TextHAlignment::LEFT, {126, 62});
    ep::addLabel(cell, Manager::getCommaFormat(intOf(row, "POINT")) + "Pt", 20, ep::kInk, {230, 30},
                 engine::TextHAlignment::LEFT, {126, 19});
    ep::addLabel(cell, remainingText(row), 20, ep::kInk, {120, 30}, engine::TextHAlignment::RIGHT, {290, 62})
        ->setTag(kRemainTagBase + index);
    // A row that is used up gets no button when the list is built. One that is used up later keeps
    // its button, and onExchange turns the tap away by counting again.
    if (max == 0 || done < max) {
      ep::addButton(cell, "image/event/btn_exchange.png", {472, 34}, 2, [this](engine::Ref* s) { onExchange(s); }, index);
    }
  }
}

void NodeGameExchangeEventTop::showMessage(const char* title, const char* message) {
  parentScene->showPopup({{"type", 0}, {"title", title}, {"message", message}, {"positiveSelector", ""}, {"positiveBtnTitle", "OK"}});
}

void NodeGameExchangeEventTop::onExchange(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  btnEffect(item);
  selectedRow = item ? item->getTag() : 0;
  // The popup's methods index exchangeRows with selectedRow and don't check it again, so a tag
  // outside the list stops here, before a popup is opened.
  if (selectedRow < 0 || selectedRow >= static_cast<int>(exchangeRows.size())) return;
  const FieldMap& row = exchangeRows[static_cast<size_t>(selectedRow)];
  const int max = intOf(row, "NUM_EXCHANGE_MAX");
  const int done = doneOf(row);
  // The count is tested before the points, so a player short of both is told about the count. Both
  // tests come before the popup, which therefore opens with at least one exchange that can be
  // paid.
  if (max != 0 && done >= max) return showMessage("交換可能回数", "交換可能回数を\nオーバーしています");
  if (heldPoints < intOf(row, "POINT")) return showMessage("ポイント不足", "ポイントが不足しています");
  chosen = 1;
  // The limit covers the exchanges left on the row, not the points; onPlus tests the points for
  // each step.
  limit = max == 0 ? kUnlimited : max - done;
  const popup::Frame frame = popup::openOnce(this, ep::kPopupTag);
  if (!frame.content) return;
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const bool campaign = intOf(row, "ITEM_TYPE") == kCampaignItemType;
  engine::Node* panel = ep::addPicture(frame.content, campaign ? "image/event/popup_exchange_apply.png" : "image/event/popup_exchange.png",
                                       {cx, cy}, 0);
  engine::Node* icon = iconOf(row);
  icon->setPosition(74, 284);
  panel->addChild(icon, 1);
  ep::addLabel(panel, fieldOf(row, "TITLE").asString(), 20, ep::kRed, {300, 30}, engine::TextHAlignment::LEFT, {130, 246});
  ep::addLabel(panel, Manager::getCommaFormat(intOf(row, "POINT")) + "Pt", 20, ep::kInk, {230, 30}, engine::TextHAlignment::LEFT,
               {212, 286});
  ep::addLabel(panel, remainingText(row), 20, ep::kInk, kPopupRemainBox, engine::TextHAlignment::LEFT, {422, 286});
  countLabel_ = Manager::getCommonLbl2(44);
  countLabel_->setDimensions(510, 60);
  countLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  countLabel_->setTextColor(Manager::hexToColor("ff0072", 255));
  countLabel_->setAnchorPoint({0, 0});
  countLabel_->setPosition(0, 93);
  panel->addChild(countLabel_, 2);
  // Each count button lies over its grey picture, which shows while the button is hidden.
  ep::addPicture(panel, "image/event/btn_exchange_minus_no.png", {125, 128}, 1);
  ep::addPicture(panel, "image/event/btn_exchange_plus_no.png", {385, 128}, 1);
  minus_ = ep::addButton(panel, "image/event/btn_exchange_minus.png", {125, 128}, 2, [this](engine::Ref*) { onMinus(); });
  // The count starts at 1 and cannot go lower, so minus begins hidden, with the grey picture in
  // its place, and onPlus brings it out.
  minus_->setVisible(false);
  ui::setButtonEnabled(minus_, false);
  plus_ = ep::addButton(panel, "image/event/btn_exchange_plus.png", {385, 128}, 2, [this](engine::Ref*) { onPlus(); });
  ep::addLabel(panel, Manager::getCommaFormat(heldPoints), 18, ep::kInk, {230, 30}, engine::TextHAlignment::CENTER, {132, 36});
  // Created empty: refreshPopupLabels, called just below, fills it and the count, and needs both
  // labels to exist.
  afterLabel_ = ep::addLabel(panel, "", 18, ep::kHighlight, {230, 30}, engine::TextHAlignment::CENTER, {226, 36});
  refreshPopupLabels();
  // The callback keeps the popup's dim layer by value, because frame is a local that is gone by
  // the time of the tap.
  popup::addButton(frame.content, "image/event/btn_exchange_no.png", {cx - 100, cy - 220}, [dim = frame.dim] {
    Manager::playSE(Manager::kSeNegative, false);
    dim->removeFromParent();
  });
  popup::addButton(frame.content, "image/event/btn_exchange_yes.png", {cx + 100, cy - 220}, [this] { onConfirm(); });
  popup::scaleIn(frame.content);
}

void NodeGameExchangeEventTop::refreshPopupLabels() {
  const int cost = intOf(exchangeRows[static_cast<size_t>(selectedRow)], "POINT");
  ui::setText(countLabel_, std::to_string(chosen));
  // Shows what would be left after the exchange: 1200 held and two exchanges at 300 leave 600.
  // Nothing is taken from heldPoints here.
  ui::setText(afterLabel_, Manager::getCommaFormat(heldPoints - cost * chosen));
}

void NodeGameExchangeEventTop::onPlus() {
  const FieldMap& row = exchangeRows[static_cast<size_t>(selectedRow)];
  if (chosen >= limit) return;
  // Tests the price of the count after this step. With 1000 points and a cost of 300, going from 3
  // to 4 would need 1200, so the count stays at 3.
  if (heldPoints < intOf(row, "POINT") * (chosen + 1)) {
    Manager::playSE(Manager::kSeNegative, false);
    return;
  }
  Manager::playSE(Manager::kSePositive, false);
  chosen = std::min(limit, chosen + 1);
  refreshPopupLabels();
  minus_->setVisible(true);
  ui::setButtonEnabled(minus_, true);
  // Campaign rows have a maximum of their own beside the row's limit. Comparing for equality is
  // enough, since the count grows by one at a time and the button disappears on reaching it.
  if (chosen >= limit || (intOf(row, "ITEM_TYPE") == kCampaignItemType && chosen == kCampaignMaxChosen)) {
    plus_->setVisible(false);
    ui::setButtonEnabled(plus_, false);
  }
}

void NodeGameExchangeEventTop::onMinus() {
  if (chosen < 2) return;
  Manager::playSE(Manager::kSeNegative, false);
  chosen = std::max(1, chosen - 1);
  refreshPopupLabels();
  // Having gone down by one, the count is below whatever limit had hidden plus, so plus can return
  // without another test.
  plus_->setVisible(true);
  ui::setButtonEnabled(plus_, true);
  if (chosen <= 1) {
    minus_->setVisible(false);
    ui::setButtonEnabled(minus_, false);
  }
}

void NodeGameExchangeEventTop::onConfirm() {
  const FieldMap& row = exchangeRows[static_cast<size_t>(selectedRow)];
  // One particular ticket has a cap on how many may be held. With 6 held, choosing 2 makes 8 and
  // passes, while 3 makes 9 and is refused. The refusal leaves before the popup is removed, so the
  // player can lower the count.
  if (intOf(row, "ITEM_TYPE") == kTicketItemType && intOf(row, "ITEM_ID") == kTicketItemId &&
      DataUser::getInstance()->getUrTicketMiniCount() + chosen > kTicketCap) {
    Manager::playSE(Manager::kSeNegative, false);
    return showMessage("所持上限を超えています", "URチケットMiniの\n所持上限が超えているため、\n交換できません。");
  }
  Manager::playSE(Manager::kSePositive, false);
  if (engine::Node* dim = getChildByTag(ep::kPopupTag)) dim->removeFromParent();
  // Marks the spend as in flight before it is posted. onSpendAnswer grants nothing without this
  // mark.
  isExchangePending = true;
  DataServer::getInstance()->postExchangeEventData(
      {{"EVENT_ID", DataUser::getInstance()->eventId}, {"EVENT_POINT", -(intOf(row, "POINT") * chosen)}});
}

std::string NodeGameExchangeEventTop::presentTitle() const {
  const FieldMap& row = exchangeRows[static_cast<size_t>(selectedRow)];
  std::string title = fieldOf(row, "PRESENT_TITLE").asString();
  // The present's own title is optional, and the row's title stands in when it is empty. The
  // number counts items, not exchanges: 5 per exchange taken twice gives ×10.
  if (title.empty()) title = fieldOf(row, "TITLE").asString();
  return engine::formatText("%s×%d", title.c_str(), intOf(row, "ITEM_NUM") * chosen);
}

// The exchange the server took: the present (not for campaign points) and the count.
void NodeGameExchangeEventTop::grant(bool withPresent) {
  DataUser* user = DataUser::getInstance();
  const FieldMap& row = exchangeRows[static_cast<size_t>(selectedRow)];
  const int now = static_cast<int>(usertime::now());
  FieldMap history = user->userExchangeEventHistory_get(intOf(row, "ID"), intOf(row, "SUB_ID"));
  // Adds to a local copy of the row, which counts only once it is stored below. A retry reads the
  // stored row afresh, so the chosen count is not added twice.
  history["EXCHANGE_COUNT"] = intOf(history, "EXCHANGE_COUNT") + chosen;
  history["SYSTEM_ACCESS_TIME"] = now;
  // Stays empty for a campaign row, whose points went out by postCampaignData; then the history
  // count is the only news to store.
  FieldMap present;
  if (withPresent) {
    present = {{"EVENT", "EXCHANGE_EVENT_PERSONAL"},
               {"EVENT_ID", user->eventId},
               {"TITLE", presentTitle()},
               {"MESSAGE", fieldOf(row, "MESSAGE").asString()},
               {"ITEM_TYPE", intOf(row, "ITEM_TYPE")},
               {"ITEM_ID", intOf(row, "ITEM_ID")},
               {"ITEM_NUM", intOf(row, "ITEM_NUM") * chosen},
               {"STATUS", 0},
               {"SYSTEM_FIRST_TIME", now},
               {"SYSTEM_ACCESS_TIME", now}};
  }
  // The present and the count that says it was given are one change; the server has taken
  // the points, so a refused change is tried again until the device keeps it.
  if (!user->presentWithMark(present, history, &DataUser::userExchangeEventHistory_update)) {
    // The row and the mask wait until the change is kept. The retry gets the same withPresent, so
    // a campaign row does not turn into a present on the second try.
    return parentScene->showStorageFullPopup([this, withPresent] { grant(withPresent); });
  }
  // Comes after the store, because the stamp and the remaining text are worked out from the saved
  // count.
  refreshRow(selectedRow);
  openMask();
}

void NodeGameExchangeEventTop::refreshRow(int index) {
  const FieldMap& row = exchangeRows[static_cast<size_t>(index)];
  engine::Node* cell = container_->getChildByTag(kCellTagBase + index);
  if (!cell) return;
  const int max = intOf(row, "NUM_EXCHANGE_MAX");
  if (max >= 1 && doneOf(row) >= max) {
    if (engine::Node* stamp = cell->getChildByTag(kStampTagBase + index)) {
      // The opacity goes to 0 before the stamp is made visible, so it fades in from nothing
      // instead of appearing at full strength first.
      stamp->setOpacity(0);
      stamp->setVisible(true);
      stamp->runAction(engine::FadeIn::create(kEffectSeconds));
    }
  }
  ui::setText(cell->getChildByTag(kRemainTagBase + index), remainingText(row));
}

void NodeGameExchangeEventTop::openMask() {
  // The layer is fully transparent; its work is to hold touches for one second while the stamp and
  // the particles play. It then removes itself and the reward popup opens.
  engine::Node* mask = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(mask, 999999999);
  popup::addTouchBarrier(mask);
  Manager::playSE("se_mission_clear", false);
  mask->runAction(engine::Sequence::create(engine::DelayTime::create(kEffectSeconds), engine::CallFunc::create([this, mask] {
    mask->removeFromParent();
    showGainItemPop();
  })));
  if (engine::Node* cell = container_->getChildByTag(kCellTagBase + selectedRow)) {
    if (engine::Node* effect = ui::particleOnce("particle/open_lock2.plist")) {
      // The cell moves with the scrolling list but the effect is added to this node, so the icon's
      // place is converted from where the cell is now.
      effect->setPosition(cell->convertToWorldSpace({70, 54}));
      addChild(effect, kTopZ);
    }
  }
}

void NodeGameExchangeEventTop::showGainItemPop() {
  Manager::playSE("se_rank_up", false);
  const FieldMap& row = exchangeRows[static_cast<size_t>(selectedRow)];
  const std::string digits = std::to_string(intOf(row, "POINT") * chosen);
  // The digits are written without commas and their length goes along as the end of a range from
  // 0: for 900 points the range covers the first three characters of the text.
  ep::showRewardPopup(*this, "image/event/popup_get.png", digits + " Pt交換", 0, static_cast<int>(digits.size()), iconOf(row),
                      presentTitle());
}

// Names come from the node's own slide animations as well as from the server: hideNodes("onRule")
// brings onRule back here, which opens the rules. A name that matches no branch is ignored.
void NodeGameExchangeEventTop::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->eventFromView("onBack", nullptr);
  } else if (name == "onRule") {
    ep::openRules(*this, intOf(exchangeEvent, "RULE_ID"));
  } else if (name == "onRuleEnd") {
    ep::closeRules(*this);
    showNodes("onEndShowNodes");
  } else if (isSpendAnswer(name)) {
    onSpendAnswer(name);
  }
}

// Lists the answers that end a wait. The name must match exactly; one that isn't here leaves
// isExchangePending as it was.
bool NodeGameExchangeEventTop::isSpendAnswer(const std::string& name) {
  static const char* const kAnswers[] = {
      "onPostExchangeEventDataComplete300", "onPostExchangeEventDataComplete301", "onPostExchangeEventDataComplete20x",
      "onPostExchangeEventDataComplete40x", "onPostCampaignDataComplete",         "onPostCampaignDataComplete20x",
      "onPostCampaignDataComplete40x"};
  return std::find(std::begin(kAnswers), std::end(kAnswers), name) != std::end(kAnswers);
}

// Only the answer to the spend in flight grants; every other answer ends the wait, so a stray
// one coming later grants nothing.
void NodeGameExchangeEventTop::onSpendAnswer(const std::string& name) {
  const bool pending = isExchangePending;
  // The mark is read and cleared before the name is looked at, so failures without a branch below
  // end the wait too. A second copy of a success answer then finds it cleared.
  isExchangePending = false;
  if (name == "onPostExchangeEventDataComplete300") {
    // An answer that comes again, with no exchange of ours waiting, grants nothing.
    if (!pending) return;
    // The new total is taken from the server's data, not worked out here, so the label agrees with
    // what the server holds.
    heldPoints = intOf(DataServer::getInstance()->getExchangeEventData(), "eventpoint");
    ui::setText(pointsLabel_, Manager::getCommaFormat(heldPoints));
    const FieldMap& row = exchangeRows[static_cast<size_t>(selectedRow)];
    if (intOf(row, "ITEM_TYPE") != kCampaignItemType) return grant(true);
    // A campaign row needs a second post after the points are spent, so the wait is marked again
    // for onPostCampaignDataComplete. Without it that answer would grant nothing and the exchange
    // would not be counted.
    isExchangePending = true;
    DataServer::getInstance()->postCampaignData({{"CAMPAIGN_ID", intOf(row, "ITEM_ID")}, {"CAMPAIGN_POINT", intOf(row, "ITEM_NUM") * chosen}});
  } else if (name == "onPostExchangeEventDataComplete301") {
    showMessage("ポイント不足", "ポイントが不足しています");
  } else if (name == "onPostCampaignDataComplete") {
    // The campaign has already received its points, so only the count is stored and no present is
    // made.
    if (pending) grant(false);
  } else if (name == "onPostCampaignDataComplete20x") {
    parentScene->showPopup({{"type", 0}, {"title", "応募失敗"}, {"message", "不正な操作が行われました。\n(200)"},
                            {"positiveSelector", ""}, {"positiveBtnTitle", "OK"}});
  }
}
