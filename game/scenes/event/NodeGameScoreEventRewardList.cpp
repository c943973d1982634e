#include "scenes/event/NodeGameScoreEventRewardList.h"

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "engine/TextFormat.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/event/EventParts.h"
#include "scenes/event/EventRules.h"
#include "scenes/story/StoryListFrame.h"

namespace ep = eventparts;

namespace {

constexpr int kHomeScene = 0;
constexpr float kRowPitch = 114;
constexpr engine::Size kWindow{530, 392};
constexpr float kSumWindowHeight = 372;
constexpr std::array kTabX = {53.0f, 152.0f, 249.0f, 349.0f};
constexpr int kTopZ = 3;

struct BracketFrame {
  const char* picture;
  float step;
  float headingY;
};

BracketFrame frameOf(size_t rows) {
  if (rows <= 1) return {"image/event/frame_reward_ranking_1.png", 118, 69};
  if (rows == 2) return {"image/event/frame_reward_ranking_2.png", 183, 135};
  return {"image/event/frame_reward_ranking_3.png", 243, 195};
}

std::string tabPicture(int tab, bool on) {
  return engine::formatText("image/event/btn_reward_top_%d_%s.png", tab + 1, on ? "on" : "off");
}

engine::Node* iconOf(const FieldMap& row, float size) {
  return DataMaster::getInstance()->getIconSprite(fieldOf(row, "ITEM_TYPE").asInt(), fieldOf(row, "ITEM_ID").asInt(), size,
                                                  fieldOf(row, "IMG").asString());
}

}  // namespace

NodeGameScoreEventRewardList* NodeGameScoreEventRewardList::createWithParent(Base* scene) {
  return createForScene<NodeGameScoreEventRewardList>(scene);
}

void NodeGameScoreEventRewardList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  DataUser* user = DataUser::getInstance();
  phase = eventrules::phaseOf(DataMaster::getInstance()->getEvent(user->eventListId), usertime::now());
  if (phase == eventrules::kOutside) return Manager::gotoScene(kHomeScene);
  const FieldMap summary = DataServer::getInstance()->getScoreEventSummaryData();
  points = fieldOf(summary, "totaleventpoint").asInt();
  pointRank = fieldOf(summary, "pointranking").asInt();
  highScoreRank = fieldOf(summary, "highscoreranking").asInt();
  setUpUi();
  parentScene->closeLoading();
  schedule([this](float) { showcase.step(); }, 0, "showcase");
}

void NodeGameScoreEventRewardList::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const int eventId = DataUser::getInstance()->eventId;
  DataMaster* master = DataMaster::getInstance();
  engine::Node* layer = storylist::addLayer(*this);
  popup::addTouchBarrier(layer, popup::kBarrierLogLine);
  ep::addPicture(layer, "image/bg/" + fieldOf(master->getScoreEvent(eventId), "BG").asString(), {cx, cy}, 0);
  slideLeftNodes.push_back(ep::addPicture(layer, "image/event/header_reward.png", {cx - 328, cy + 270}, kTopZ));
  slideLeftNodes.push_back(ep::addButton(layer, "image/system/btn_back.png", {cx - 488, cy + 270}, kTopZ,
                                         [this](engine::Ref* s) { slideOutOnBack(s, "onBack"); }));
  engine::Node* tabFrame = ep::addPicture(layer, "image/event/frame_reward_top.png", {cx + 201, cy + 270.5f}, 2);
  slideRightNodes.push_back(tabFrame);
  for (int tab = 0; tab < 4; ++tab) {
    tabs[static_cast<size_t>(tab)] = ep::addButton(tabFrame, tabPicture(tab, tab == 0),
                                                   {kTabX[static_cast<size_t>(tab)], tabFrame->getContentSize().height / 2}, 2,
                                                   [this](engine::Ref* s) { onTabBtn(s); }, tab);
    engine::Node* page = engine::Layer::create();
    page->setContentSize(visibleSize);
    page->setVisible(tab == 0);
    layer->addChild(page, 1);
    slideRightNodes.push_back(page);
    engine::Node* frame = ep::addPicture(page, engine::formatText("image/event/frame_reward_right_%d.png", tab + 1),
                                         {cx - 67, cy + 214}, 0);
    frame->setAnchorPoint({0, 1});
    pages[static_cast<size_t>(tab)] = page;
  }
  setUpPointList(pages[0], master->getScoreEventRewardPersonal(eventId), true);
  setUpRankList(pages[1], master->getScoreEventRewardPointRank(eventId), pointRank);
  setUpRankList(pages[2], master->getScoreEventRewardScoreRank(eventId), highScoreRank);
  setUpPointList(pages[3], master->getScoreEventRewardSum(eventId), false);
  showcase.build(*this, layer, master->getScoreEventRewardMain(eventId));
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameScoreEventRewardList::setUpPointList(engine::Node* page, const FieldMapList& rows, bool stamped) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  if (stamped) {
    engine::Node* now = ep::addPicture(page, "image/event/frame_nowpoint.png", {cx + 201, cy + 147}, 0);
    ep::addLabel(now, Manager::getCommaFormat(points), 16, ep::kInk, {300, 30}, engine::TextHAlignment::CENTER, {133 - 150, 0});
  }
  const float window = stamped ? kWindow.height : kSumWindowHeight;
  const float height = std::max(window, kRowPitch * static_cast<float>(rows.size()));
  engine::ScrollView* view = ep::addListWindow(*this, page, {kWindow.width, window}, height, {cx - 64, cy - 276});
  int lastReached = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FieldMap& row = rows[i];
    engine::Node* cell = ep::addPicture(view->getInnerContainer(), "image/event/frame_reward_pt_1.png",
                                        {265, height - kRowPitch * static_cast<float>(i) - kRowPitch / 2}, 1);
    engine::Node* icon = iconOf(row, 80);
    icon->setPosition(70, 54);
    cell->addChild(icon, 1);
    if (stamped && points >= fieldOf(row, "POINT").asInt()) {
      ep::addPicture(cell, "image/event/icon_get.png", {70, 54}, 2);
      lastReached = static_cast<int>(i);
    }
    ep::addLabel(cell, fieldOf(row, "TITLE").asString(), 20, ep::kRed, {300, 30}, engine::TextHAlignment::LEFT, {126, 1});
    ep::addLabel(cell, Manager::getCommaFormat(fieldOf(row, "POINT").asInt()), 20, ep::kInk, {230, 30},
                 engine::TextHAlignment::LEFT, {208, 41});
  }
  ep::showLastReached(view, lastReached, kRowPitch, height, window);
}

void NodeGameScoreEventRewardList::setUpRankList(engine::Node* page, const FieldMapList& rows, int rank) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* now = ep::addPicture(page, "image/event/frame_nowranking.png", {cx + 201, cy + 147}, 0);
  ep::addLabel(now, phase == eventrules::kTallying ? ep::kTallying : Manager::getCommaFormat(rank), 16, ep::kInk, {300, 30},
               engine::TextHAlignment::CENTER, {133 - 150, 0});
  const std::vector<eventrules::Bracket> brackets = eventrules::bracketsOf(rows);
  float height = 0;
  for (const eventrules::Bracket& bracket : brackets) height += frameOf(bracket.rows.size()).step + 10;
  engine::ScrollView* view = ep::addListWindow(*this, page, kWindow, height, {cx - 64, cy - 276});
  const float inner = std::max(kWindow.height, height);
  float top = 0;
  for (const eventrules::Bracket& bracket : brackets) {
    const BracketFrame look = frameOf(bracket.rows.size());
    engine::Node* frame = ep::addPicture(view->getInnerContainer(), look.picture, {265, inner - top - look.step / 2}, 1);
    top += look.step + 10;
    ep::addLabel(frame, engine::formatText("%d位〜%d位", bracket.firstRank, bracket.lastRank), 20, ep::kInk, {300, 30},
                 engine::TextHAlignment::LEFT, {100, look.headingY - 15});
    for (size_t j = 0; j < bracket.rows.size(); ++j) {
      engine::Node* icon = iconOf(bracket.rows[j], 60);
      icon->setPosition(61, 60 * static_cast<float>(j) + 42);
      frame->addChild(icon, 1);
      ep::addLabel(frame, fieldOf(bracket.rows[j], "TITLE").asString(), 20, ep::kRed, {300, 30}, engine::TextHAlignment::LEFT,
                   {100, 60 * static_cast<float>(j) + 7});
    }
  }
}

void NodeGameScoreEventRewardList::onTabBtn(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  const int chosen = item ? item->getTag() : 0;
  for (int tab = 0; tab < 4; ++tab) {
    ui::setButtonImage(ui::buttonItem(tabs[static_cast<size_t>(tab)]), Manager::getPathServerImage(tabPicture(tab, tab == chosen)));
    pages[static_cast<size_t>(tab)]->setVisible(tab == chosen);
  }
}

void NodeGameScoreEventRewardList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") parentScene->eventFromView("backToTopFromRewardList", nullptr);
}
