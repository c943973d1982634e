#include "scenes/event/NodeGameScoreEventRankingList.h"

#include <cmath>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/TextFormat.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/event/EventParts.h"
#include "scenes/event/EventRules.h"
#include "scenes/story/StoryListFrame.h"
#include "widgets/NodeCommonFriendButton.h"

namespace ep = eventparts;

namespace {

constexpr engine::Size kWindow{1040, 424};
constexpr float kLinePitch = 118;
constexpr float kColumnStep = 500;
constexpr float kFirstColumnX = 265;
constexpr int kTopZ = 3;
constexpr float kSingleArrowSpan = 276;
constexpr float kDoubleArrowSpan = 166;

struct TabNames {
  const char* prefix;     // of the paging names
  const char* ownKey;     // the own rank in the page header
  const char* valueKey;   // of the rows
  const char* unit;
  int myPageTag;
  int topTag;
  int arrowTag;
};

constexpr std::array<TabNames, 2> kTabs = {
    TabNames{"onPointRanking", "pointranking", "totaleventpoint", " Pt", 10, 20, 10},
    TabNames{"onHighScoreRanking", "highscoreranking", "highscore", "", 30, 40, 20}};

const char* jumpLog(int tag) {
  switch (tag) {
    case 10:
      return "自分の順位";
    case 20:
      return "ランキング上位へ";
    case 30:
      return "ハイスコア自分の順位";
    default:
      return "ハイスコアランキング上位へ";
  }
}

std::string tabPicture(int tab, bool on) {
  return engine::formatText("image/event/btn_ranking_top_%d_%s.png", tab + 1, on ? "on" : "off");
}

}  // namespace

NodeGameScoreEventRankingList* NodeGameScoreEventRankingList::createWithParent(Base* scene) {
  return createForScene<NodeGameScoreEventRankingList>(scene);
}

void NodeGameScoreEventRankingList::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  isFirstTabChange = true;
  scoreEvent = DataMaster::getInstance()->getScoreEvent(DataUser::getInstance()->eventId);
  setUpUi();
  parentScene->closeLoading();
}

void NodeGameScoreEventRankingList::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* layer = storylist::addLayer(*this);
  popup::addTouchBarrier(layer, popup::kBarrierLogLine);
  ep::addPicture(layer, "image/bg/" + fieldOf(scoreEvent, "BG").asString(), {cx, cy}, 0);
  slideLeftNodes.push_back(ep::addPicture(layer, "image/event/header_ranking.png", {cx - 328, cy + 270}, kTopZ));
  slideLeftNodes.push_back(ep::addButton(layer, "image/system/btn_back.png", {cx - 488, cy + 270}, kTopZ,
                                         [this](engine::Ref* s) { onBack(s); }));
  engine::Node* tabFrame = ep::addPicture(layer, "image/event/frame_ranking_top.png", {cx + 129.5f, cy + 270.5f}, kTopZ);
  slideRightNodes.push_back(tabFrame);
  const float h = tabFrame->getContentSize().height / 2;
  for (int tab = 0; tab < 2; ++tab) {
    tabs[static_cast<size_t>(tab)] = ep::addButton(tabFrame, tabPicture(tab, tab == 0), {tab == 0 ? 102.0f : 300.0f, h}, 1,
                                                   [this](engine::Ref* s) { onTabBtn(s); }, tab);
    engine::Node* page = engine::Layer::create();
    page->setContentSize(visibleSize);
    page->setVisible(tab == 0);
    if (tab == 1) page->setPositionX(visibleSize.width);
    layer->addChild(page, 1);
    pages[static_cast<size_t>(tab)] = page;
  }
  slideRightNodes.push_back(pages[0]);
  setUpEventPointRankingList();
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameScoreEventRankingList::setUpEventPointRankingList() {
  DataServer* server = DataServer::getInstance();
  buildPage(0, server->getScoreEventPointRankingMetaData(), server->getScoreEventPointRankings());
}

void NodeGameScoreEventRankingList::setUpHighScoreRankingList() {
  DataServer* server = DataServer::getInstance();
  buildPage(1, server->getScoreEventHighScoreRankingMetaData(), server->getScoreEventHighScoreRankings());
}

void NodeGameScoreEventRankingList::buildPage(int tab, const FieldMap& header, const FieldMapList& rows) {
  const TabNames& names = kTabs[static_cast<size_t>(tab)];
  engine::Node* page = pages[static_cast<size_t>(tab)];
  page->removeAllChildren();
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const int count = fieldOf(header, "count").asInt();
  const int current = eventrules::pageNumber(fieldOf(header, "offset").asInt(), count);
  const int own = eventrules::ownPageNumber(fieldOf(header, names.ownKey).asInt(), count);
  ep::addPicture(page, "image/event/frame_ranking.png", {cx, cy - 40}, 0);
  const float height = std::max(kWindow.height, std::ceil(static_cast<float>(rows.size()) / 2) * kLinePitch);
  engine::ScrollView* view = ep::addListWindow(*this, page, kWindow, height, {(visibleSize.width - kWindow.width) / 2, cy - 234});
  engine::Node* content = view->getInnerContainer();
  const std::string self = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  for (size_t k = 0; k < rows.size(); ++k) {
    const FieldMap& row = rows[k];
    const bool isOwn = fieldOf(row, "userid").asString() == self;
    engine::Node* cell = ep::addPicture(content, isOwn ? "image/event/frame_ranking_num_own.png" : "image/event/frame_ranking_num.png",
                                        {kFirstColumnX + kColumnStep * static_cast<float>(k % 2),
                                         height - kLinePitch * static_cast<float>(k / 2) - kLinePitch / 2},
                                        1);
    engine::Label* rank = ep::addLabel(cell, Manager::getCommaFormat(fieldOf(row, "ranking").asInt()) + "位", 16, "ffffff",
                                       {200, 30}, engine::TextHAlignment::CENTER, {-17, 41});
    rank->setAdditionalKerning(-1);
    // White on the card icon: an outline keeps it readable.
    rank->enableOutline({54, 54, 54, 255}, 2);
    rank->setLocalZOrder(3);
    ep::addLabel(cell, Manager::getCommaFormat(fieldOf(row, names.valueKey).asInt()) + names.unit, 20, ep::kInk, {200, 30},
                 engine::TextHAlignment::LEFT, {250, 41})->setAdditionalKerning(-1);
    FieldMap friendRow = row;
    friendRow["USER_ID"] = fieldOf(row, "userid").asString();
    if (NodeCommonFriendButton* icon = NodeCommonFriendButton::createWithParentNode(parentScene, this, friendRow, 90)) {
      icon->setPosition(70, 54);
      cell->addChild(icon, 2);
    }
    ep::addLabel(cell, "ランク", 15, ep::kNavy, {500, 30}, engine::TextHAlignment::LEFT, {130, -2});
    ep::addLabel(cell, std::to_string(fieldOf(row, "userrank").asInt()), 24, ep::kNavy, {500, 30}, engine::TextHAlignment::LEFT,
                 {176, 5});
    ep::addLabel(cell, fieldOf(row, "username").asString(), 24, ep::kNavy, {200, 30}, engine::TextHAlignment::LEFT, {240, 5});
  }
  engine::Label* number = ep::addLabel(page, std::to_string(current), 22, ep::kInk, {visibleSize.width, 50},
                                       engine::TextHAlignment::CENTER, {0, cy - 306 - 25});
  number->setLocalZOrder(kTopZ);
  const auto arrow = [&](const char* image, float dx, const char* action) {
    ep::addButton(page, image, {cx + dx, cy - 268}, kTopZ,
                  [this, name = std::string(names.prefix) + action](engine::Ref* s) { send(s, name); }, names.arrowTag);
  };
  arrow("image/event/btn_left.png", -kSingleArrowSpan / 2, "Left");
  arrow("image/event/btn_right.png", kSingleArrowSpan / 2, "Right");
  arrow("image/event/btn_left2.png", -kDoubleArrowSpan / 2, "Left2");
  arrow("image/event/btn_right2.png", kDoubleArrowSpan / 2, "Right2");
  const bool onOwnPage = current == own;
  const int jumpTag = onOwnPage ? names.topTag : names.myPageTag;
  ep::addButton(page, onOwnPage ? "image/event/btn_ranking_change2.png" : "image/event/btn_ranking_change1.png",
                {cx + 398, cy - 268}, kTopZ, [this, jumpTag, &names](engine::Ref* s) {
                  engine::log("%s", jumpLog(jumpTag));
                  send(s, std::string(names.prefix) + (jumpTag == names.topTag ? "Top" : "MyPage"));
                }, jumpTag);
}

void NodeGameScoreEventRankingList::send(engine::Ref* sender, const std::string& name) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  parentScene->eventFromView(name, nullptr);
}

void NodeGameScoreEventRankingList::onTabBtn(engine::Ref* sender) {
  Manager::playSE(Manager::kSeNegative, false);
  auto* item = dynamic_cast<engine::Node*>(sender);
  const int chosen = item ? item->getTag() : 0;
  for (int tab = 0; tab < 2; ++tab) {
    const bool on = tab == chosen;
    ui::setButtonImage(ui::buttonItem(tabs[static_cast<size_t>(tab)]), Manager::getPathServerImage(tabPicture(tab, on)));
    engine::Node* page = pages[static_cast<size_t>(tab)];
    page->setVisible(on);
    page->setPositionX(on ? 0 : visibleSize.width);
  }
  if (!isFirstTabChange) return;
  isFirstTabChange = false;
  parentScene->eventFromView("onHighScoreRankingList", nullptr);
}

void NodeGameScoreEventRankingList::onBack(engine::Ref* sender) { slideOutOnBack(sender, "onBack"); }

void NodeGameScoreEventRankingList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onBack") {
    parentScene->eventFromView("backToTopFromRankingList", nullptr);
  } else if (name == "onPointRankingUpdate") {
    setUpEventPointRankingList();
  } else if (name == "onHighScoreRankingUpdate") {
    setUpHighScoreRankingList();
  }
}
