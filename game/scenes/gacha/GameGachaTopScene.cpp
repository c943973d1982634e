/*
 * Builds the draw page and turns its buttons into confirmed draws. initValues fills DataUser's
 * gachaList, event rows ahead of the normal ones, and setUpUi walks it: jewel and friend rows each
 * get a tab layer, while event rows share the first layer as pages that turn by themselves. Draw
 * and detail buttons carry a row's index in that list as their tag, so the list must not change
 * while the page stands. A draw stores its kind and gacha in DataUser and asks for confirmation;
 * the answer comes back through eventFromView, which lets flow_ draw only once confirmed.
 */
#include "scenes/gacha/GameGachaTopScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "scenes/gacha/NodeGameGachaIntroduction.h"
#include "widgets/gacha/NodeGameGachaScratch.h"
#include "widgets/menu/ItemListFrame.h"

namespace {
// Rows of GACHA_TYPE 0 and 1 have a tab kind each; types 2, 3 and 4 share tab kind 2.
constexpr int kJewelTab = 0;
constexpr int kFriendTab = 1;
constexpr int kEventTab = 2;
constexpr int kStepUp = 2;
constexpr int kScratch = 3;
constexpr int kStamp = 4;
constexpr int kDailyDraw = 201;
constexpr int kDailyPrice = 6;
// A ticket's number is added to this to give its draw kind, so tickets 1, 2 and 3 draw as 101, 102
// and 103.
constexpr int kTicketKindBase = 100;
constexpr int kTutorialPhase = 8;
constexpr int kTutorialTag = 66666666;
constexpr int kTopZ = 999999999;
constexpr int kDetailTag = 99999980;
constexpr int kSaleTag = 99999981;
constexpr int kTicketTag = 99999982;
constexpr int kLineUpTag = 1000;
constexpr int kLineUpButtonTag = 2000;
constexpr int kBannerTag = 2001;
constexpr engine::Vec2 kLineUpButton{166, 412};
// The ticket's expiry warns in red, deep enough to read on the popup's paper (pure red does not).
constexpr const char* kLimitRed = "d00000";
constexpr float kParkedPages = 5;
constexpr engine::Vec2 kEventArrows{568, 320};
constexpr float kEventArrowSpan = 1040;
constexpr const char* kInk = "363636";
constexpr int kTabDetailSize = 18;
constexpr float kTabDetailLineHeight = 26;
constexpr float kTabDetailWidth = 500;
constexpr int kPopupDetailSize = 20;
constexpr float kPopupDetailLineHeight = 28;
constexpr float kPopupDetailWidth = 580;
constexpr float kFirstTicketX = 100;
constexpr const char* kChanceTimeFont = "font_lvupevent_bonus";
constexpr engine::Size kChanceTimeBox{397, 100};
constexpr engine::Vec2 kChanceTimeAt{0, 4};
constexpr engine::Vec2 kTicketNote{70, 20};
// Over the line-up and the veil its information lays over the page: the note reads throughout.
constexpr int kTicketNoteZ = 4;
// Right of the tab bar, from the centre of the layout.
constexpr engine::Vec2 kScoutButton{404, 195.5f};
constexpr int kScoutScene = 70;

engine::Node* place(engine::Node* parent, engine::Node* node, const engine::Vec2& at, int z = 1) {
  node->setPosition(at);
  parent->addChild(node, z);
  return node;
}

engine::Node* picture(engine::Node* parent, const std::string& path, const engine::Vec2& at, int z = 1) {
  return place(parent, ui::sprite(Manager::getPathServerImage(path)), at, z);
}

bool exists(const std::string& path) { return engine::FileUtils::getInstance().isFileExist(Manager::getPathServerImage(path)); }

// The texts mark a line break with a dollar sign: "A$B" comes out as two lines.
std::string lines(std::string text) {
  std::replace(text.begin(), text.end(), '$', '\n');
  return text;
}

engine::Label* text(engine::Node* parent, int size, const char* color, const engine::Vec2& at, const engine::Size& box,
                    const std::string& words, engine::TextHAlignment align = engine::TextHAlignment::LEFT) {
  engine::Label* label = itemframe::rowLabel(size, box, align, color, at, words);
  parent->addChild(label, 2);
  return label;
}

// White text in a window of the size, placed by its lower left corner, scrolled to its top.
engine::ScrollView* textWindow(engine::Node* parent, int size, float lineHeight, const engine::Size& window,
                               const engine::Vec2& at, const std::string& words) {
  engine::Label* label = Manager::getCommonLbl(size);
  // A height of 0 leaves the label free to grow with its text, so the string has to be set before
  // the height is read below.
  label->setDimensions(window.width, 0);
  label->setLineHeight(lineHeight);
  label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  label->setTextColor(Manager::hexToColor("ffffff", 255));
  label->setString(words);
  engine::Node* inner = engine::Node::create();
  // The content is never shorter than the window, and the label is pushed up to its top. Text 60
  // high in a window of 88 sits at y 28; text 200 high makes the content 200 and sits at 0.
  inner->setContentSize({window.width, std::max(window.height, label->getContentSize().height)});
  label->setPosition(0, inner->getContentSize().height - label->getContentSize().height);
  inner->addChild(label);
  engine::ScrollView* view = ui::scrollWindow(inner, window, at);
  parent->addChild(view, 2);
  return view;
}

// Two numbers are passed whatever the pattern; one with a single %d ignores the second. Output
// beyond 127 bytes is cut off by snprintf.
std::string format(const char* pattern, int a, int b) {
  char out[128];
  std::snprintf(out, sizeof out, pattern, a, b);
  return out;
}

// A page out of view: its buttons must not be found where another page parks.
void park(engine::Node* page, float x) {
  page->setPositionX(x);
  page->setVisible(false);
}

int tabKindOf(const FieldMap& row) { return std::min(fieldOf(row, "GACHA_TYPE").asInt(), kEventTab); }
}  // namespace

engine::Scene* GameGachaTopScene::createScene() { return createSceneWith<GameGachaTopScene>(); }

// A scene can be entered more than once; isBuilt_ keeps a later entry from building everything a
// second time.
void GameGachaTopScene::onEnter() {
  Base::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  initValues();
  setUpUi();
  scheduleUpdate();
}

// Prepares what setUpUi reads: the row list, the order of the tabs, the tab to open and the
// tickets held. It starts from an emptied list so that rows from an earlier visit do not linger.
void GameGachaTopScene::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  user->gachaList.clear();
  // The result screen reads this to choose between its scout and gacha forms, so a visit here
  // resets it.
  user->isGachaFromScout = 0;
  // Event gachas are held back until the tutorial has ended. They go in first, which puts the
  // event tab ahead of the others and its layer at index 0.
  if (user->isTutorialEnd) {
    FieldMapList events = master->getEventGachaData();
    if (events.size() >= 2) events = DataUser::sortData(events, "ORDER", true);
    user->gachaList = events;
  }
  // The normal gachas by "ORDER" 1, 2, 3 ...; one that breaks the run is not shown.
  const FieldMapList normal = master->getGachaData(user->isTutorialEnd);
  int expected = 1;
  // Each round picks the first row with the expected number, so size() rounds are enough. Orders
  // 1, 2, 4 give 1 and 2; the third round looks for 3 in vain and 4 is left out. Of two rows with
  // the same number, only the first gets in.
  for (size_t round = 0; round < normal.size(); ++round) {
    for (const FieldMap& row : normal) {
      if (fieldOf(row, "ORDER").asInt() != expected) continue;
      user->gachaList.push_back(row);
      ++expected;
      break;
    }
  }
  if (!user->isTutorialEnd) user->gachaList = normal;
  tabKinds.clear();
  // Tabs come in order of first appearance, one per kind: rows of type 3, 4, 0, 1 give the kinds
  // 2, 0, 1.
  for (const FieldMap& row : user->gachaList) {
    if (user->isTutorialEnd && fieldOf(row, "ID").asInt() <= 0) continue;
    const int kind = user->isTutorialEnd ? tabKindOf(row) : fieldOf(row, "GACHA_TYPE").asInt();
    if (std::find(tabKinds.begin(), tabKinds.end(), kind) == tabKinds.end()) tabKinds.push_back(kind);
    if (!user->isTutorialEnd) break;
  }
  currentTab = 0;
  // A jump target counts tabs from 1, with 0 for none: 2 asks for index 1. It is followed only if
  // that tab has the kind of the gacha last selected, because the set of tabs may differ from the
  // one it was stored for.
  const int jump = user->jumpTargetId;
  if (jump > 0 && jump <= static_cast<int>(tabKinds.size())) {
    currentTab = jump - 1;
    if (tabKinds[static_cast<size_t>(currentTab)] != tabKindOf(master->getGachaData(user->selectedGachaId))) currentTab = 0;
  }
  // Used up here, so the next visit opens on the first tab unless the target is set again.
  user->jumpTargetId = 0;
  srTickets = user->userTimeLimitItem_get(1);
  urTickets = user->userTimeLimitItem_get(2);
  srPlusTickets = user->userTimeLimitItem_get(3);
}

void GameGachaTopScene::setUpUi() {
  DataUser* user = DataUser::getInstance();
  const engine::Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
  if (user->isWideScreen != 0) picture(this, "image/bg/bg_x9.png", centre, 0);
  picture(this, "image/bg/bg16.png", centre, 0);
  const FieldMapList& rows = user->gachaList;
  // The index i goes down to the draw and detail buttons as their tag. Rows of a type above 4 are
  // not shown at all.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int type = fieldOf(rows[i], "GACHA_TYPE").asInt();
    if (type <= kFriendTab) setUpGachaTab(rows[i], static_cast<int>(i));
    if (type >= kStepUp && type <= kStamp) setUpEventGachaTab(rows[i], static_cast<int>(i));
  }
  // Waits for the loop to end, as the dots need the final number of pages.
  setEventGachaPageControll();
  showCommonHeader();
  // The tutorial stops here with its guide on top: no home button, no scout button, no campaign
  // popup.
  if (!user->isTutorialEnd) {
    user->tutorialPhase = kTutorialPhase;
    user->tutorialStep = 1;
    addChild(NodeCommonTutorial::createWithParent(this, FieldMap{}), kTopZ, kTutorialTag);
    return;
  }
  showHomeBtn();
  place(this, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_scout.png"), [this](engine::Ref* sender) { onScout(sender); }),
        {visibleSize.width / 2 + kScoutButton.x, visibleSize.height / 2 + kScoutButton.y}, 3);
  checkSpCampaign();
}

void GameGachaTopScene::onScout(engine::Ref* sender) {
  // While a draw is waiting for its answer, leaving for the scout is refused.
  if (drawLock) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  Manager::gotoScene(kScoutScene);
}

// Makes one layer per tab, each with its own copy of the tab bar, and shows only the current one.
engine::Node* GameGachaTopScene::addTabLayer(int index) {
  engine::Node* layer = engine::Node::create();
  // A fixed area of 1136 by 640 centred on the screen, so child positions can be plain layout
  // coordinates whatever the screen size.
  layer->setContentSize({1136, 640});
  layer->setAnchorPoint({0.5f, 0.5f});
  layer->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(layer, 1, index);
  tabLayers.push_back(layer);
  moveInLeft(layer);
  layer->setVisible(index == currentTab);
  setTabBtns(layer, index);
  return layer;
}

// Draws the whole bar on one layer, with tabs at x 186, 429, 672 and so on. The layer's own tab is
// a plain picture, so the open tab cannot be tapped.
void GameGachaTopScene::setTabBtns(engine::Node* layer, int index) {
  for (size_t k = 0; k < tabKinds.size(); ++k) {
    const engine::Vec2 at{186 + 243 * static_cast<float>(k), 515.5f};
    const int kind = tabKinds[k];
    if (static_cast<int>(k) == index) {
      picture(layer, "image/gacha/tab_gacha" + std::to_string(kind) + "_on.png", at, 3);
      continue;
    }
    place(layer, ui::imageButton(Manager::getPathServerImage("image/gacha/tab_gacha" + std::to_string(kind) + "_off.png"),
                                 [this](engine::Ref* sender) { onTab(sender); }, static_cast<int>(k)),
          at, 3);
  }
}

void GameGachaTopScene::onTab(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(item);
  // The tag is the tab's place in tabKinds, and the loop below uses it as the layer's place in
  // tabLayers as well.
  currentTab = item->getTag();
  for (size_t i = 0; i < tabLayers.size(); ++i) {
    const bool shown = static_cast<int>(i) == currentTab;
    tabLayers[i]->setVisible(shown);
    // Sound is enabled only for the visible tab's line-up. A layer without one, like the event
    // layer, gives null here and is passed over.
    if (auto* lineUp = dynamic_cast<NodeGameGachaIntroduction*>(tabLayers[i]->getChildByTag(kLineUpTag))) lineUp->setSoundEnable(shown);
  }
  engine::log("TAB %d", currentTab);
}

// Two numbers are in play: index is the row's place in gachaList and becomes the buttons' tag,
// while the layer is numbered by how many layers exist already.
void GameGachaTopScene::setUpGachaTab(const FieldMap& row, int index) {
  DataUser* user = DataUser::getInstance();
  engine::Node* layer = addTabLayer(static_cast<int>(tabLayers.size()));
  const int type = fieldOf(row, "GACHA_TYPE").asInt();
  const bool tutorial = !user->isTutorialEnd;
  engine::Node* background =
      ui::sprite(Manager::getPathServerImage(tutorial ? "image/gacha/bg_gacha_tutorial.png" : "image/gacha/bg_gacha" + std::to_string(type) + ".png"));
  background->setAnchorPoint({0, 1});
  place(layer, background, {53, 537}, 0);
  picture(layer, "image/gacha/" + fieldOf(row, "BANNER").asString(), {808, 402})->setTag(kBannerTag);
  // The taller window starts lower but ends at the same height: 192 + 130 and 234 + 88 both make
  // 322.
  const bool tall = type == kFriendTab || tutorial;
  engine::ScrollView* detail = textWindow(layer, kTabDetailSize, kTabDetailLineHeight, {kTabDetailWidth, tall ? 130.f : 88.f},
                                          {558, tall ? 192.f : 234.f}, lines(fieldOf(row, "DETAIL").asString()));
  // The jewel tab's buttons lie under its short description.
  detail->setTouchEnabled(tall);
  // Makes a handler with the number of draws built in, because the sender's tag is already taken
  // by the list index.
  const auto draw = [this](int kind) { return [this, kind](engine::Ref* sender) { onGacha(sender, kind); }; };
  if (tutorial) {
    place(layer, ui::imageButton(Manager::getPathServerImage("image/tutorial/btn_gacha_first.png"), draw(1), index), {805, 95.5f}, 2);
  } else if (type == kJewelTab) {
    place(layer, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_detail.png"),
                                 [this](engine::Ref* sender) { onShowDetail(sender); }, index),
          {1016, 224}, 2);
    place(layer, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_gacha1_1.png"), draw(1), index), {678, 85.5f}, 2);
    place(layer, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_gacha1_11.png"), draw(11), index), {932, 85.5f}, 2);
    // When the daily draw is not available, a plain picture takes the button's place, so there is
    // nothing to tap.
    if (user->canDailyPurchasedGacha()) {
      place(layer, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_gacha1_daily.png"),
                                   [this](engine::Ref* sender) { onDaily1(sender); }, index),
            {678, 178.5f}, 2);
    } else {
      picture(layer, "image/gacha/btn_gacha1_daily_fin.png", {678, 178.5f}, 2);
    }
    text(layer, 15, "ffffff", {870, 162}, {260, 24}, format("無償 %d　有償 %d", user->userFreeCandy, user->userCandy));
    addTicketButtons(layer, index);
  } else {
    text(layer, 16, "ffffff", {470, 131}, {300, 24}, std::to_string(user->userFriendPoint), engine::TextHAlignment::RIGHT);
    // With n of two or more, a second button offers up to 10 draws at once: 4 gives btn_gacha2_4,
    // 25 gives btn_gacha2_10. With one or none the single button stands at 805, midway between 678
    // and 932.
    const int n = user->getFriendGachaCanCount(fieldOf(row, "GACHA_1").asInt());
    place(layer, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_gacha2_1.png"), draw(1), index),
          {n <= 1 ? 805.f : 678.f, 95.5f}, 2);
    if (n >= 2) {
      const int many = std::min(n, 10);
      place(layer, ui::imageButton(Manager::getPathServerImage(format("image/gacha/btn_gacha%d_%d.png", 2, many)), draw(many), index),
            {932, 95.5f}, 2);
    }
  }
  if (NodeGameGachaIntroduction* lineUp = NodeGameGachaIntroduction::createWithParent(this, nullptr, fieldOf(row, "ID").asInt())) {
    lineUp->setSoundEnable(layer->getTag() == currentTab);
    place(layer, lineUp, {0, 0}, 3)->setTag(kLineUpTag);
  }
  place(layer, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_cardinfo.png"), [this](engine::Ref* sender) { onShowInfo(sender); }),
        kLineUpButton, 3)
      ->setTag(kLineUpButtonTag);
  picture(layer, "image/gacha/gacha" + std::to_string(type + 1) + "_lighting.png", {568, 320}, 1);
}

void GameGachaTopScene::onShowInfo(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  setIntroductionVisible(true);
}

// Applies to every tab that has a line-up, so switching tabs keeps the information open or closed
// as it was. The button that opens it is hidden while it is open.
void GameGachaTopScene::setIntroductionVisible(bool visible) {
  for (engine::Node* layer : tabLayers) {
    auto* lineUp = dynamic_cast<NodeGameGachaIntroduction*>(layer->getChildByTag(kLineUpTag));
    if (!lineUp) continue;
    lineUp->setInfoVisible(visible);
    if (engine::Node* button = layer->getChildByTag(kLineUpButtonTag)) button->setVisible(!visible);
    // The information frame takes the banner's place; the banner's top would stand out above it.
    if (engine::Node* banner = layer->getChildByTag(kBannerTag)) banner->setVisible(!visible);
  }
}

void GameGachaTopScene::addTicketButtons(engine::Node* layer, int index) {
  const struct {
    const FieldMapList& held;
    int ticket;
  } kinds[] = {{urTickets, 2}, {srPlusTickets, 3}, {srTickets, 1}};
  float x = kFirstTicketX;
  for (const auto& kind : kinds) {
    // An empty kind leaves no gap: with only UR and SR tickets the buttons stand at 100 and 160.
    if (kind.held.empty()) continue;
    const int ticket = kind.ticket;
    engine::Node* button = ui::imageButton(Manager::getPathServerItem(4, ticket),
                                           [this, ticket](engine::Ref* sender) { onTicket(sender, ticket); }, index);
    button->setScale(0.638f);
    place(layer, button, {x, 80}, 3);
    Manager::addCountBadge(0, ui::buttonItem(button), static_cast<int>(kind.held.size()), {24, 90});
    x += 60;
  }
  // x has moved only if at least one button was placed, so the expiry note appears only for a
  // player who holds tickets.
  if (x > kFirstTicketX) {
    engine::Label* note = Manager::getCommonLbl(12);
    note->setTextColor(Manager::hexToColor("ffffff", 255));
    note->setDimensions(0, 0);
    note->setString("チケット有効期限にお気をつけ下さい");
    note->setPosition(kTicketNote);
    layer->addChild(note, kTicketNoteZ);
  }
}

// ---- Event pages ----

engine::Node* GameGachaTopScene::newEventPage(const char* background, const FieldMap& row, int index) {
  // The part that the three kinds of event page share. The page has no parent yet;
  // setUpEventGachaTab attaches it to the layer.
  engine::Node* page = engine::Node::create();
  page->setContentSize(visibleSize);
  engine::Node* back = ui::sprite(Manager::getPathServerImage(background));
  back->setAnchorPoint({0, 1});
  place(page, back, {53, 537}, 0);
  text(page, 18, "ffffff", {100, 10}, {500, 80}, lines(fieldOf(row, "DETAIL").asString()));
  place(page, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_detail.png"),
                              [this](engine::Ref* sender) { onShowDetail(sender); }, index),
        {560, 58}, 2);
  return page;
}

engine::Node* GameGachaTopScene::createStepUpGachaPage(const FieldMap& row, int index) {
  const int id = fieldOf(row, "ID").asInt();
  const FieldMap step = DataMaster::getInstance()->getStepUpGachaCurrentStep(id);
  // With no current step the row gets no page, as setUpEventGachaTab drops a null.
  if (step.empty()) return nullptr;
  // Kept for onStepUpGacha, which looks the step up by ID when the button is tapped.
  stepUpSteps.push_back(step);
  engine::Node* page = newEventPage("image/gacha/bg_gacha2.png", row, index);
  const std::string folder = "image/event/gacha/" + std::to_string(kStepUp) + "/";
  if (exists(folder + fieldOf(row, "BANNER").asString())) picture(page, folder + fieldOf(row, "BANNER").asString(), {568, 313});
  const bool over = fieldOf(step, "IS_OVER").asInt() == 1;
  if (!over) text(page, 18, "ffffff", {538, 22}, {180, 72}, lines(fieldOf(step, "DESC").asString()), engine::TextHAlignment::CENTER);
  const std::string button = folder + fieldOf(step, "BUTTON_IMAGE").asString();
  // A finished step-up shows its closing picture. Otherwise the button appears only if its image
  // file is present; without it the page offers no draw.
  if (over) {
    picture(page, "image/gacha/btn_step_fin.png", {942, 95.5f}, 2);
  } else if (exists(button)) {
    place(page, ui::imageButton(Manager::getPathServerImage(button), [this](engine::Ref* sender) { onStepUpGacha(sender); }, index),
          {942, 95.5f}, 2);
  }
  return page;
}

// Combines the player's card, the main data of the gacha and its current step. Unlike the other
// two page kinds, it returns a page even if those records are empty.
engine::Node* GameGachaTopScene::createScratchGachaPage(const FieldMap& row, int index) {
  const int id = fieldOf(row, "ID").asInt();
  DataUser* user = DataUser::getInstance();
  const FieldMap card = user->userScratchGachaHistory_get(id);
  const FieldMap main = DataMaster::getInstance()->getScratchGachaMain(id);
  const FieldMap step = DataMaster::getInstance()->getScratchGachaCurrentStep(id);
  engine::Node* page = newEventPage("image/event/gacha/3/bg_scratch.png", row, index);
  const std::string folder = "image/event/gacha/3/";
  if (exists(folder + fieldOf(row, "BANNER").asString())) picture(page, folder + fieldOf(row, "BANNER").asString(), {338, 313});
  // A double holds whole numbers exactly up to 2^53, so a time beyond the range of a 32-bit int
  // survives the reading.
  const int64_t limit = static_cast<int64_t>(fieldOf(card, "CHANCE_TIME_LIMIT").asDouble());
  // 0 means that no chance time is set; a limit equal to the present time still counts as running.
  const bool chance = limit != 0 && limit >= usertime::now();
  // During chance time the title moves up by 35 and the panel by 46, which makes room for the
  // countdown frame at 190.
  const float lift = chance ? 1.f : 0.f;
  picture(page, folder + "txt_scratch.png", {833, 420 + 35 * lift});
  if (NodeGameGachaScratch* panel = NodeGameGachaScratch::createWithParent(this, id, 1)) {
    panel->setScale(0.4473f);
    place(page, panel, {608, 184.69583f + 46 * lift}, 1);
  }
  if (chance) {
    engine::Node* frame = picture(page, folder + "frame_chance.png", {833, 190}, 2);
    engine::Label* left = Manager::getBMLbl(kChanceTimeFont);
    left->setDimensions(kChanceTimeBox.width, kChanceTimeBox.height);
    left->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
    left->setPosition(kChanceTimeAt);
    left->setString(Manager::getShortTimeFormat(static_cast<double>(limit - usertime::now()), 3));
    frame->addChild(left, 2);
    // The two vectors are filled in pairs, because update matches a label to its limit by index.
    chanceTimeLimits.push_back(limit);
    chanceTimeLabels.push_back(left);
  }
  const std::string button = folder + fieldOf(step, "BUTTON_IMAGE").asString();
  // Finished takes both STATUS 2 and the last card: with SCRATCH_NUM 5, card 5 can end it, while
  // STATUS 2 on card 4 does not.
  if (fieldOf(card, "STATUS").asInt() == 2 && fieldOf(card, "CARD_ID").asInt() >= fieldOf(main, "SCRATCH_NUM").asInt()) {
    picture(page, folder + "btn_fin.png", {833, 95.5f}, 2);
  } else if (!step.empty() && exists(button)) {
    place(page, ui::imageButton(Manager::getPathServerImage(button), [this](engine::Ref* sender) { onScratchGacha(sender); }, index),
          {833, 95.5f}, 2);
  }
  // Scratches still left are offered as soon as the page is built, without a tap.
  if (fieldOf(card, "SCRATCH_LEFT_COUNT").asInt() > 0 && fieldOf(card, "CARD_ID").asInt() <= fieldOf(main, "SCRATCH_NUM").asInt()) {
    Manager::playSE("se_rank_up", false);
    showGachaScratchPop(id);
  }
  return page;
}

engine::Node* GameGachaTopScene::createStampGachaPage(const FieldMap& row, int index) {
  const int id = fieldOf(row, "ID").asInt();
  const FieldMap main = DataMaster::getInstance()->getStampGachaMain(id);
  if (main.empty()) return nullptr;
  engine::Node* page = newEventPage("image/gacha/bg_gacha2.png", row, index);
  const std::string folder = "image/event/gacha/" + std::to_string(kStamp) + "/";
  if (exists(folder + fieldOf(row, "BANNER").asString())) {
    picture(page, folder + fieldOf(row, "BANNER").asString(), {visibleSize.width / 2, 313});
  }
  const int stamps = fieldOf(DataUser::getInstance()->userStampGachaHistory_get(id), "STAMP_COUNT").asInt();
  const int need = fieldOf(main, "NEED_STAMP").asInt();
  engine::Label* count = Manager::getCommonLbl2(18);
  count->setDimensions(200, 60);
  count->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  count->setTextColor(Manager::hexToColor("ffffff", 255));
  count->enableOutline(Manager::hexToColor("9b1ddd", 255), 2);
  count->setAnchorPoint({0, 0});
  count->setPosition(528, 228);
  count->setString(format("スタンプ\n%d/%d", stamps, need));
  page->addChild(count, 2);
  place(page, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_gacha1_1.png"),
                              [this](engine::Ref* sender) { onStampGacha(sender, 302); }, index),
        {678, 95.5f}, 2);
  // The eleven-card draw has two kinds: with NEED_STAMP 10, nine stamps give 303 and ten give 304.
  // The choice is made when the page is built.
  const int eleven = stamps < need ? 303 : 304;
  place(page, ui::imageButton(Manager::getPathServerImage("image/gacha/btn_gacha1_11.png"),
                              [this, eleven](engine::Ref* sender) { onStampGacha(sender, eleven); }, index),
        {932, 95.5f}, 2);
  return page;
}

void GameGachaTopScene::setUpEventGachaTab(const FieldMap& row, int index) {
  const int type = fieldOf(row, "GACHA_TYPE").asInt();
  engine::Node* page = type == kScratch ? createScratchGachaPage(row, index)
                       : type == kStamp ? createStampGachaPage(row, index)
                                        : createStepUpGachaPage(row, index);
  // Leaving before addTabLayer means that a row without a page does not bring an empty event layer
  // into being.
  if (!page) return;
  if (tabLayers.empty()) addTabLayer(0);
  tabLayers.front()->addChild(page, 1, static_cast<int>(eventPages.size()));
  if (!eventPages.empty()) park(page, kParkedPages * visibleSize.width);
  eventPages.push_back(page);
  // True only for the second page, so arrows and countdown are set up once, and only when there is
  // something to turn to.
  if (eventPages.size() != 2) return;
  autoPageCountdown = autoPageInterval;
  engine::Node* arrows = ui::arrowPair(
      Manager::getPathServerImage("image/gacha/brn_left.png"), Manager::getPathServerImage("image/gacha/brn_right.png"),
      kEventArrowSpan, [this](engine::Ref* sender) { onEventGachaPageLeft(sender); },
      [this](engine::Ref* sender) { onEventGachaPageRight(sender); });
  place(tabLayers.front(), arrows, kEventArrows, 4);
}

// Each page gets its own full row of dots with its own one lit, so turning the page moves the lit
// dot without any update. Dots stand 15 apart from x 98.
void GameGachaTopScene::setEventGachaPageControll() {
  if (eventPages.size() < 2) return;
  DataUser* user = DataUser::getInstance();
  for (size_t k = 0; k < eventPages.size(); ++k) {
    for (size_t dot = 0; dot < eventPages.size(); ++dot) {
      picture(eventPages[k], dot == k ? "image/gacha/icon_gacha1_on.png" : "image/gacha/icon_gacha1_off.png",
              {98 + 15 * static_cast<float>(dot), 483}, 3);
    }
    // A page is reopened if the gacha last selected has the same index and the same ID in the
    // list. If no page passes both tests, currentEventPage stays as it was.
    if (static_cast<int>(k) == user->selectedGachaIndex && k < user->gachaList.size() &&
        fieldOf(user->gachaList[k], "ID").asInt() == user->selectedGachaId) {
      currentEventPage = static_cast<int>(k);
    }
  }
  for (size_t k = 0; k < eventPages.size(); ++k) {
    if (static_cast<int>(k) == currentEventPage) {
      eventPages[k]->setPositionX(0);
      eventPages[k]->setVisible(true);
    } else {
      park(eventPages[k], kParkedPages * visibleSize.width);
    }
  }
}

// Swaps the two pages at once, without sliding. The direction only picks the side on which the old
// page is parked: 1 is right, -1 is left.
void GameGachaTopScene::showEventPage(int page, int direction) {
  if (isPageMoving || eventPages.size() < 2) return;
  isPageMoving = true;
  // Turning by hand also restarts the wait, so the page does not turn again right after.
  autoPageCountdown = autoPageInterval;
  Manager::playSE("se_swipe", false);
  park(eventPages[static_cast<size_t>(currentEventPage)], static_cast<float>(direction) * visibleSize.width);
  currentEventPage = page;
  eventPages[static_cast<size_t>(currentEventPage)]->setPositionX(0);
  eventPages[static_cast<size_t>(currentEventPage)]->setVisible(true);
  isPageMoving = false;
}

void GameGachaTopScene::onEventGachaPageLeft(engine::Ref* sender) {
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const int count = static_cast<int>(eventPages.size());
  // Adding count - 1 steps back without a negative value: from page 0 of 3 it gives 2. The max
  // avoids a modulo by zero; with fewer than two pages showEventPage returns at once.
  showEventPage((currentEventPage + count - 1) % std::max(count, 1), 1);
}

void GameGachaTopScene::onEventGachaPageRight(engine::Ref* sender) {
  btnEffect(dynamic_cast<engine::Node*>(sender));
  const int count = static_cast<int>(eventPages.size());
  showEventPage((currentEventPage + 1) % std::max(count, 1), -1);
}

void GameGachaTopScene::update(float) {
  // The labels are rewritten every 60 frames, which is about a second at 60 frames per second.
  if (!chanceTimeLimits.empty() && ++chanceTimerFrames >= 60) {
    chanceTimerFrames = 0;
    for (size_t i = 0; i < chanceTimeLimits.size(); ++i) {
      chanceTimeLabels[i]->setString(Manager::getShortTimeFormat(static_cast<double>(chanceTimeLimits[i] - usertime::now()), 3));
    }
  }
  // -1 switches automatic turning off; the detail popup's OK button gives it a full interval
  // again.
  if (autoPageCountdown == -1) return;
  // Anything that covers the pages or awaits an answer refills the countdown, so a full interval
  // passes after it is gone before a page turns. Tab 0 is where the event pages are.
  const bool busy = eventPages.size() < 2 || drawLock || currentTab != 0 || isPopupOpen || isPurchasePopupOpen ||
                    isScratchPopupOpen || getChildByTag(kDetailTag) || getChildByTag(kTicketTag) || getChildByTag(kSaleTag);
  if (busy) {
    autoPageCountdown = autoPageInterval;
    return;
  }
  if (--autoPageCountdown > 0) return;
  onEventGachaPageRight(nullptr);
  autoPageCountdown = autoPageInterval;
}

// ---- Draw buttons ----

bool GameGachaTopScene::selectGacha(engine::Ref* sender) {
  // Turns a button's tag into the selected gacha. On a bad sender or an index outside the list it
  // returns false and leaves the selection untouched, so callers must stop there.
  auto* item = dynamic_cast<engine::Node*>(sender);
  DataUser* user = DataUser::getInstance();
  const int tag = item ? item->getTag() : -1;
  if (tag < 0 || static_cast<size_t>(tag) >= user->gachaList.size()) return false;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(item);
  user->selectedGachaId = fieldOf(user->gachaList[static_cast<size_t>(tag)], "ID").asInt();
  user->selectedGachaIndex = tag;
  return true;
}

void GameGachaTopScene::onGacha(engine::Ref* sender, int kind) {
  if (drawLock) return;
  // Locked before anything else so that a second tap is swallowed. A failed selection unlocks at
  // once; otherwise the lock lasts until eventFromView gets a cancel, a purchase request or the
  // go-ahead.
  drawLock = true;
  DataUser::getInstance()->gachaDrawType = kind;
  if (!selectGacha(sender)) {
    drawLock = false;
    return;
  }
  GachaDrawFlow::confirm(*this);
}

void GameGachaTopScene::onStampGacha(engine::Ref* sender, int kind) {
  if (isPageMoving) return;
  onGacha(sender, kind);
}

// Takes the step from those remembered while the pages were built; an ID that is not among them
// gives an empty row, which ends the draw in onStepGacha.
void GameGachaTopScene::onStepUpGacha(engine::Ref* sender) {
  onStepGacha(sender, 300, [this](int gachaId) {
    const auto step = std::find_if(stepUpSteps.begin(), stepUpSteps.end(),
                                   [gachaId](const FieldMap& row) { return fieldOf(row, "ID").asInt() == gachaId; });
    return step == stepUpSteps.end() ? FieldMap{} : *step;
  });
}

void GameGachaTopScene::onScratchGacha(engine::Ref* sender) {
  // Asks the master for the step at the time of the tap, unlike step-up, which uses the remembered
  // one.
  onStepGacha(sender, 301, [](int gachaId) { return DataMaster::getInstance()->getScratchGachaCurrentStep(gachaId); });
}

void GameGachaTopScene::onStepGacha(engine::Ref* sender, int kind, const std::function<FieldMap(int)>& stepOf) {
  if (isPageMoving || drawLock) return;
  drawLock = true;
  DataUser* user = DataUser::getInstance();
  user->gachaDrawType = kind;
  // stepOf must run after selectGacha, which sets the ID it is given. A failed selection and a
  // missing step both end as an empty map and release the lock.
  const FieldMap step = selectGacha(sender) ? stepOf(user->selectedGachaId) : FieldMap{};
  if (step.empty()) {
    drawLock = false;
    return;
  }
  const std::string name = fieldOf(DataMaster::getInstance()->getGachaData(user->selectedGachaId), "NAME").asString();
  // The cost comes from the step, not from the gacha row: its item and amount go into the check,
  // whose result is handed to confirm.
  GachaDrawFlow::confirm(*this, user->canGachaCheck2(0, fieldOf(step, "USE_ITEM_ID").asInt(),
                                                     fieldOf(step, "USE_ITEM_NUM").asInt(), name));
}

void GameGachaTopScene::onDaily1(engine::Ref* sender) {
  DataUser* user = DataUser::getInstance();
  if (!selectGacha(sender)) return;
  user->gachaDrawType = kDailyDraw;
  const std::string name = fieldOf(DataMaster::getInstance()->getGachaData(user->selectedGachaId), "NAME").asString();
  // Only paid jewels count: with 5 paid and 100 free the player is asked to buy more, with 6 paid
  // the draw is offered.
  const bool enough = user->userCandy >= kDailyPrice;
  showPopup({{"type", 3},
             {"title", name},
             {"message", enough ? format("有償コアジュエル%d個で、\n1回ガチャを引きますか？", kDailyPrice, 0)
                                : std::string("有償コアジュエルが足りません。\n購入しますか？")},
             {"negativeSelector", ""},
             {"positiveSelector", enough ? "onGacha" : "onShowPurchasePop"}});
}

void GameGachaTopScene::onTicket(engine::Ref* sender, int ticket) {
  if (!selectGacha(sender)) return;
  // Gives 101 to 103, kinds after which the result screen offers no repeat.
  DataUser::getInstance()->gachaDrawType = kTicketKindBase + ticket;
  ticketPopup(ticket);
}

void GameGachaTopScene::ticketPopup(int ticket) {
  const FieldMapList& held = ticket == 1 ? srTickets : ticket == 2 ? urTickets : srPlusTickets;
  if (held.empty()) return;
  // The first ticket of the list is the one chosen for the draw, and its time limit is the one
  // printed below.
  DataUser::getInstance()->selectedGachaTicket = held.front();
  const int count = static_cast<int>(held.size());
  const popup::Frame frame = popup::openOnce(this, kTicketTag);
  if (!frame.content) return;
  engine::Node* back = picture(frame.content, "image/gacha/popup_item" + std::to_string(ticket) + "_use.png",
                               {visibleSize.width / 2, visibleSize.height / 2}, 0);
  const std::tm limit = engine::Clock::localTime(fieldOf(held.front(), "TIME_LIMIT").asInt());
  char line[96];
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  std::snprintf(line, sizeof line, "最新の有効期限 %d年%02d月%02d日%02d:%02d", limit.tm_year + 1900, limit.tm_mon + 1,
                limit.tm_mday, limit.tm_hour, limit.tm_min);
  text(back, 22, kLimitRed, {0, 64}, {back->getContentSize().width, 30}, line, engine::TextHAlignment::CENTER);
  // The two numbers are the tickets held now and those left after the draw: 3 becomes 2.
  text(back, 18, kInk, {80, 16}, {60, 24}, std::to_string(count));
  text(back, 18, "d6006b", {154, 16}, {60, 24}, std::to_string(count - 1));
  const float y = visibleSize.height / 2 - 220;
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_no.png"), {visibleSize.width / 2 - 100, y}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kTicketTag);
  });
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_yes.png"), {visibleSize.width / 2 + 100, y}, [this] {
    Manager::playSE(Manager::kSePositive, false);
    removeChildByTag(kTicketTag);
    // This popup is itself the confirmation, so it is recorded here; without it the event on the
    // next line would return with no draw.
    flow_.confirmDraw();
    eventFromView("onPostPurchaseSummaryComplete", nullptr);
  });
  popup::scaleIn(frame.content);
}

// ---- Popups ----

void GameGachaTopScene::onShowDetail(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  DataUser* user = DataUser::getInstance();
  if (!item || item->getTag() < 0 || static_cast<size_t>(item->getTag()) >= user->gachaList.size()) return;
  // Stops the automatic page turn while the description is read; the OK button starts it again.
  autoPageCountdown = -1;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(item);
  const FieldMap row = DataMaster::getInstance()->getGachaData(fieldOf(user->gachaList[static_cast<size_t>(item->getTag())], "ID").asInt());
  const popup::Frame frame = popup::openOnce(this, kDetailTag);
  if (!frame.content) return;
  const int type = fieldOf(row, "GACHA_TYPE").asInt();
  // Stamp gachas use the normal frame; step-up and scratch get the event frame, with a text window
  // 316 high instead of 220.
  const bool event = type == kStepUp || type == kScratch;
  engine::Node* back = picture(frame.content, event ? "image/gacha/frame_detail_event.png" : "image/gacha/frame_detail.png",
                               {visibleSize.width / 2, visibleSize.height / 2}, 0);
  const engine::Size size = back->getContentSize();
  const std::string banner = "image/gacha/" + fieldOf(row, "BANNER").asString();
  if (exists(banner)) picture(back, banner, {size.width / 2, size.height - 90});
  engine::ScrollView* detail = textWindow(back, kPopupDetailSize, kPopupDetailLineHeight, {kPopupDetailWidth, event ? 316.f : 220.f},
                                          {80, 50}, lines(fieldOf(row, "DETAIL").asString()));
  detail->setScrollBarEnabled(true);
  detail->setScrollBarColor({255, 255, 255});
  detail->setScrollBarAutoHideEnabled(false);
  popup::addButton(frame.content, Manager::getPathServerImage("image/system/btn_ok.png"),
                   {visibleSize.width / 2, visibleSize.height / 2 - 260}, [this] {
                     Manager::playSE(Manager::kSePositive, false);
                     removeChildByTag(kDetailTag);
                     autoPageCountdown = autoPageInterval;
                   });
  popup::scaleIn(frame.content);
}

// VALUE_3 of log 2 remembers whether the offer has been shown: "0" is not yet, "1" is shown.
// VALUE_2 takes the time at which the flag was reset.
void GameGachaTopScene::checkSpCampaign() {
  DataMaster* master = DataMaster::getInstance();
  DataUser* user = DataUser::getInstance();
  if (master->canSpecialCampaign()) {
    FieldMap log = user->userLogData_get(2);
    log["VALUE_2"] = std::to_string(usertime::now());
    log["VALUE_3"] = "0";
    user->userLogData_update(log);
  }
  // Read again so that a log just written above is seen in the same visit.
  FieldMap log = user->userLogData_get(2);
  if (!master->canPurchaseSpCampaign() || fieldOf(log, "VALUE_3").asInt() != 0 || log.empty()) return;
  // Saved before the popup opens, so the mark is set however the player leaves the popup.
  log["VALUE_3"] = "1";
  user->userLogData_update(log);
  showSpCampaignPop();
}

void GameGachaTopScene::showSpCampaignPop() {
  Manager::playSE("se_gacha_ur", false);
  const popup::Frame frame = popup::openOnce(this, kSaleTag, {30, 30, 30, 204});
  if (!frame.content) return;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  picture(frame.content, "image/home/popup_sale_pack24h.png", {w / 2, h / 2}, 0);
  popup::addButton(frame.content, Manager::getPathServerImage("image/home/btn_back.png"), {w / 2 - 110, h / 2 - 260}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kSaleTag);
  });
  popup::addButton(frame.content, Manager::getPathServerImage("image/home/brn_toshop.png"), {w / 2 + 110, h / 2 - 260}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kSaleTag);
    Manager::gotoScene(220);
  });
  popup::scaleIn(frame.content);
}

// Names not known here go to flow_, and to Base only if flow_ does not take them.
void GameGachaTopScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onGachaCancel") {
    drawLock = false;
  } else if (name == "onShowPurchasePop") {
    drawLock = false;
    showPurchasePopup();
  } else if (name == "onGacha") {
    // Pages stop turning once a draw is agreed to. The confirmation has to be recorded before the
    // next event, which returns without one.
    autoPageCountdown = -1;
    drawLock = false;
    flow_.confirmDraw();
    eventFromView("onPostPurchaseSummaryComplete", sender);
  } else if (name == "onPostPurchaseSummaryComplete") {
    if (!flow_.takeConfirmation()) return;
    // Stored from 1 so that 0 can mean no jump: index 1 is stored as 2, and initValues takes the 1
    // off again.
    DataUser::getInstance()->jumpTargetId = currentTab + 1;
    flow_.draw(*this);
  } else if (name == "onCloseInfo") {
    setIntroductionVisible(false);
  } else if (name == "onCloseGachaScratchPop") {
    // Enters the scene anew, so the scratch page is built again from the player's current card.
    Manager::gotoScene(50);
  } else if (name == "onTutorialNext") {
    removeChildByTag(kTutorialTag);
    DataUser* user = DataUser::getInstance();
    // The first step leads on to a second guide; at a later step the guide is just taken away.
    if (!user->isTutorialEnd && user->tutorialStep == 1) {
      user->tutorialStep = 2;
      addChild(NodeCommonTutorial::createWithParent(this, FieldMap{}), kTopZ, kTutorialTag);
    }
  } else if (!flow_.handle(name)) {
    Base::eventFromView(name, sender);
  }
}
