#include "scenes/pvp/NodePvpEventRankingList.h"

#include <cmath>

#include "app/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/ScrollView.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpListFrame.h"
#include "scenes/pvp/PvpUi.h"
#include "widgets/NodeCommonFriendButton.h"

namespace {
constexpr float kFriendIconSize = 90;
}  // namespace

NodePvpEventRankingList* NodePvpEventRankingList::createWithParent(Base* scene) {
  return createForScene<NodePvpEventRankingList>(scene);
}

bool NodePvpEventRankingList::init() {
  if (!BaseNode::init()) return false;
  getSize();
  pvpEvent = DataMaster::getInstance()->getPvpEvent(DataUser::getInstance()->eventId);
  listLayer = pvpui::listFrame(*this, "image/event/header_ranking.png",
                               [this](engine::Ref* s) { slideOutOnBack(s, "onBack"); });
  setUpEventPointRankingList();
  parentScene->closeLoading();
  setOutPosition();
  showNodes("onEndShowNodes");
  return true;
}

void NodePvpEventRankingList::setUpEventPointRankingList() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  listLayer->removeAllChildren();
  DataServer* server = DataServer::getInstance();
  const FieldMap header = server->getPvpEventPointRankingMetaData();
  const FieldMapList rows = server->getPvpEventPointRankings();
  const int offset = fieldOf(header, "offset").asInt();
  const int count = std::max(1, fieldOf(header, "count").asInt());
  const int own = fieldOf(header, "pointranking").asInt();
  const int page = (offset + count) / count;
  const int ownPage = (own + count - 1) / count;
  pvpui::placed(listLayer, pvpui::picture("image/event/frame_ranking.png"), {w / 2, h / 2 - 40});
  const float height = std::max(kViewHeight, std::ceil(static_cast<float>(rows.size()) / 2) * kLineHeight);
  engine::ScrollView* view = pvpui::listView(listLayer, {kContentWidth, kViewHeight}, height, {(w - kContentWidth) / 2, h / 2 - 234});
  for (size_t i = 0; i < rows.size(); ++i) addRow(view->getInnerContainer(), rows[i], i, height);
  pvpui::placed(listLayer, pvpui::label(std::to_string(page), 22, "ffffff", engine::TextHAlignment::CENTER, {w, 50}),
                {w / 2, h / 2 - 306}, 3);
  pageButton("image/event/btn_left.png", "onPointRankingLeft", {w / 2 - 138, h / 2 - 268});
  pageButton("image/event/btn_right.png", "onPointRankingRight", {w / 2 + 138, h / 2 - 268});
  pageButton("image/event/btn_left2.png", "onPointRankingLeft2", {w / 2 - 83, h / 2 - 268});
  pageButton("image/event/btn_right2.png", "onPointRankingRight2", {w / 2 + 83, h / 2 - 268});
  if (page == ownPage) {
    pageButton("image/event/btn_ranking_change2.png", "onPointRankingTop", {w / 2 + 398, h / 2 - 268});
  } else {
    pageButton("image/event/btn_ranking_change1.png", "onPointRankingMyPage", {w / 2 + 398, h / 2 - 268});
  }
}

void NodePvpEventRankingList::pageButton(const char* image, const char* event, const engine::Vec2& at) {
  const std::string name = event;
  pvpui::placed(listLayer, pvpui::button(image, [this, name](engine::Ref* s) {
    Manager::playSE(Manager::kSePositive, false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    parentScene->eventFromView(name, nullptr);
  }), at, 3);
}

void NodePvpEventRankingList::addRow(engine::Node* content, const FieldMap& row, size_t index, float height) {
  const std::string own = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  const bool isOwn = fieldOf(row, "userid").asString() == own;
  engine::Node* plate = pvpui::picture(isOwn ? "image/event/frame_ranking_num_own.png" : "image/event/frame_ranking_num.png");
  const float column = static_cast<float>(index % 2);
  const float line = static_cast<float>(index / 2);
  pvpui::placed(content, plate, {265 + 500 * column, height - kLineHeight * line - kLineHeight / 2});
  const auto text = [&](const std::string& shown, int size, const char* colour, engine::TextHAlignment align, float width,
                        const engine::Vec2& at) {
    engine::Label* label = pvpui::label(shown, size, colour, align, {width, 30});
    label->setAdditionalKerning(-1);
    if (align == engine::TextHAlignment::LEFT) label->setAnchorPoint({0, 0.5f});
    pvpui::placed(plate, label, at, 2);
  };
  text(engine::formatText("%s位", Manager::getCommaFormat(fieldOf(row, "ranking").asInt()).c_str()), 16, "ffffff",
       engine::TextHAlignment::CENTER, 200, {83, 56});
  text(engine::formatText("%s Pt", Manager::getCommaFormat(fieldOf(row, "totaleventpoint").asInt()).c_str()), 20, "363636",
       engine::TextHAlignment::LEFT, 200, {250, 56});
  pvpui::placed(plate, NodeCommonFriendButton::createWithParentNode(parentScene, this, row, kFriendIconSize), {70, 54}, 1);
  text("ランク", 15, "001960", engine::TextHAlignment::LEFT, 500, {130, 13});
  text(std::to_string(fieldOf(row, "userrank").asInt()), 24, "001960", engine::TextHAlignment::LEFT, 500, {176, 20});
  text(fieldOf(row, "username").asString(), 24, "001960", engine::TextHAlignment::LEFT, 200, {240, 20});
}

void NodePvpEventRankingList::eventFromView(std::string name, engine::Ref*) {
  if (name == "onPointRankingUpdate") {
    setUpEventPointRankingList();
  } else if (name == "onBack") {
    parentScene->eventFromView("backToTopFromRankingList", nullptr);
  }
}
