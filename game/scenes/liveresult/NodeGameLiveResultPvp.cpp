/*
 * Ranks the room's members by score and shows them side by side, counting their scores and combos
 * up before revealing the place marks. setUpUi writes each member's place into the user's
 * pvpResults and builds one box per row. The end of the entrance sets kWaiting; update then waits
 * some frames, starts the counters and calls showPlaceMarks each frame until the scores have
 * finished. scoreLabels and placeMarks share one index per box, so they have to grow together. A
 * tap is accepted in kDone, and the exit leads to the gain panel or the PvP top.
 */
#include "scenes/liveresult/NodeGameLiveResultPvp.h"

#include <cmath>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/MenuItem.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "net/DataServer.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"
#include "widgets/NodeCommonCustomLabel.h"

namespace {

constexpr float kBoxSpan = 215;
constexpr float kCardSize = 127;
constexpr int kComboLook = 8;
constexpr int kScoreLook = 9;
constexpr int kComboStep = 10;
constexpr const char* kBoxText = "002e46";
// Indexed by place - 1, so kMarkedPlaces must not exceed the number of names here.
constexpr const char* kPlaceMarks[] = {"txt_1st.png", "txt_2nd.png", "txt_3rd.png"};

}  // namespace

NodeGameLiveResultPvp* NodeGameLiveResultPvp::createWithParent(Base* scene) { return createForScene<NodeGameLiveResultPvp>(scene); }

// Works on a sorted list and leaves the given rows as they are. Places are consecutive even on a
// tie: scores of 900, 700 and 700 become 1, 2 and 3.
FieldMapList NodeGameLiveResultPvp::placesOf(const FieldMapList& rows) {
  FieldMapList ranked = DataUser::sortData(rows, "mv2", false);
  for (size_t i = 0; i < ranked.size(); ++i) ranked[i]["RESULT_ORDER"] = static_cast<int>(i) + 1;
  return ranked;
}

bool NodeGameLiveResultPvp::init() {
  if (!BaseNode::init()) return false;
  Manager::initMeterSE();
  getSize();
  setUpUi();
  scheduleUpdate();
  return true;
}

// Centres a row of ROOM_NUM boxes, taken from the event's master data and not from the number of
// results, so missing members leave their gap on the right. For 4 boxes the first is at w/2 - 425
// + 102 = w/2 - 323 and the last at w/2 + 322.
engine::Vec2 NodeGameLiveResultPvp::getBoxPos(size_t index) const {
  const int size = fieldOf(DataMaster::getInstance()->getPvpData(DataUser::getInstance()->eventId), "ROOM_NUM").asInt();
  const float first = visibleSize.width / 2 - (kBoxSpan * static_cast<float>(size) - 10) / 2 + 102;
  return {first + kBoxSpan * static_cast<float>(index), visibleSize.height / 2 - 50};
}

void NodeGameLiveResultPvp::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Node* layer = pvpui::tappedPanelLayer(*this, [this] { onTouch(); });
  slideLeftNodes.push_back(pvpui::placed(layer, pvpui::picture("image/event/pvp/common/0/txt_result.png"), {w / 2, h / 2 + 264}, 1));
  DataUser* user = DataUser::getInstance();
  if (DataServer::getInstance()->isPrivate() == 1) {
    engine::Node* plate = pvpui::placed(layer, pvpui::picture("image/pvp/frame_private_mini.png"), {190, h / 2 + 240}, 3);
    slideLeftNodes.push_back(plate);
    pvpui::addRoomLines(plate, pvpui::kMiniPlateLines, user->pvpRoomName, user->pvpRoomId);
  }
  // Has to exist before the loop below, because createMemberBox adds its box to it.
  memberLayer = pvpui::placed(layer, engine::Node::create(), {0, 0}, 1);
  slideRightNodes.push_back(memberLayer);
  slideRightNodes.push_back(pvpui::placed(layer, pvpui::picture("image/live/txt_touch.png"), {w - 120, h / 2 - 286}));
  const FieldMapList ranked = placesOf(user->pvpResults);
  const int best = ranked.empty() ? 0 : pvp::intOf(ranked.front(), "mv2");
  // One step serves the whole room and is sized by the best score, so lower scores have less to
  // cover at the same pace. Rounding up gives 3 for a best of 2 * kScoreSteps + 1; the floor of 1
  // keeps the step positive when the best is 0 or there are no results.
  const int scoreStep = std::max(1, static_cast<int>(std::ceil(static_cast<double>(best) / kScoreSteps)));
  for (size_t j = 0; j < user->pvpResults.size(); ++j) {
    // A reference, so the place is stored in the user's data itself. The boxes keep the order of
    // pvpResults; the ranking is matched back by id.
    FieldMap& row = user->pvpResults[j];
    // 0 stands for no place: a row not found in the ranking gets no mark.
    row["RESULT_ORDER"] = 0;
    for (const FieldMap& placed : ranked) {
      if (fieldOf(placed, "id").asString() == fieldOf(row, "id").asString()) row["RESULT_ORDER"] = fieldOf(placed, "RESULT_ORDER");
    }
    // The place must be in the row by now, as createMemberBox picks the mark from it.
    createMemberBox(row, scoreStep)->setPosition(getBoxPos(j));
  }
  setOutPosition();
  showNodes("endShowNodes");
}

// Builds one member's box, adds it to memberLayer and appends to comboLabels, scoreLabels and
// placeMarks. The counters stand still until update starts them.
engine::Node* NodeGameLiveResultPvp::createMemberBox(const FieldMap& row, int scoreStep) {
  engine::Node* box = engine::Node::create();
  box->setTag(pvp::intOf(row, "id"));
  engine::Node* frame = pvpui::picture("image/pvp/frame_result.png");
  const engine::Size size = frame->getContentSize();
  box->addChild(frame, 0);
  pvpui::placed(box, pvpui::memberCard(row, kCardSize), {0, 83}, 1);
  engine::Label* rank = pvpui::label(std::to_string(pvp::intOf(row, "ur")), 23, kBoxText, engine::TextHAlignment::LEFT, {200, 60});
  rank->setVerticalAlignment(engine::TextVAlignment::TOP);
  pvpui::placed(box, rank, {70 - size.width / 2, -47}, 3);
  engine::Label* name = pvpui::outlinedLabel(fieldOf(row, "un").asString(), 19, kBoxText, engine::TextHAlignment::CENTER, {200, 60});
  name->setVerticalAlignment(engine::TextVAlignment::TOP);
  pvpui::placed(box, name, {-size.width / 2, -83}, 3);
  auto* combo = NodeCommonCustomLabel::createWithParams({{"TYPE", kComboLook}, {"VALUE", pvp::intOf(row, "mv3")}, {"DELAY", 0}, {"INC_VALUE", kComboStep}});
  pvpui::placed(box, combo, {-322, -107}, 1);
  comboLabels.push_back(combo);
  auto* score = NodeCommonCustomLabel::createWithParams({{"TYPE", kScoreLook}, {"VALUE", pvp::intOf(row, "mv2")}, {"DELAY", 0}, {"INC_VALUE", scoreStep}});
  const int place = fieldOf(row, "RESULT_ORDER").asInt();
  // The tag carries the place to showPlaceMarks, which sets it to 0 once the mark has been
  // revealed.
  score->setTag(place);
  pvpui::placed(box, score, {-322, -168}, 1);
  scoreLabels.push_back(score);
  engine::Node* mark = nullptr;
  if (place >= 1 && place <= kMarkedPlaces) {
    const int roomType = fieldOf(DataUser::getInstance()->liveResult, "PVP_ROOM_TYPE").asInt();
    mark = pvpui::placed(box, pvpui::picture(engine::formatText("image/event/pvp/common/%d/", roomType) + kPlaceMarks[place - 1]), {0, 184}, 3);
    // Stays hidden so the placing is not given away before this member's score has finished
    // counting.
    mark->setVisible(false);
  }
  // Pushed even when null, to keep the index in step with scoreLabels.
  placeMarks.push_back(mark);
  const std::string own = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_ID").asString();
  // Offered for other players with no request status set; the player's own box gets no button.
  if (fieldOf(row, "requestingstatus").asInt() == 0 && fieldOf(row, "uid").asString() != own) {
    // Copied so the callback can hold it by value; row is a reference that need not outlive this
    // call.
    const std::string uid = fieldOf(row, "uid").asString();
    pvpui::placed(box, pvpui::button("image/live/btn_friend.png", [this, uid](engine::Ref* s) {
      Manager::playSE(Manager::kSePositive, false);
      auto* item = dynamic_cast<engine::Node*>(s);
      btnEffect(item);
      if (item) {
        // Hidden and disabled before the request is sent, so a box sends it once whatever the
        // answer.
        item->setVisible(false);
        if (auto* button = dynamic_cast<engine::MenuItem*>(item)) button->setEnabled(false);
      }
      DataServer::getInstance()->postFriendRequest(uid);
    }), {0, -size.height / 2 - 30}, 2);
  }
  memberLayer->addChild(box, 1);
  return box;
}

void NodeGameLiveResultPvp::update(float) {
  if (state == kWaiting) {
    // The wait is counted in frames, not seconds, so its length follows the frame rate.
    if (++waitCounter < kWaitFrames) return;
    waitCounter = 0;
    // meterStarted keeps the sound from being started again should the state return to kWaiting.
    if (!meterStarted) Manager::playMeterSE("se_meter_up");
    meterStarted = true;
    state = kCounting;
    for (NodeCommonCustomLabel* label : scoreLabels) label->startCountUp();
    for (NodeCommonCustomLabel* label : comboLabels) label->startCountUp();
  } else if (state == kCounting) {
    showPlaceMarks();
  }
}

// Runs each frame while counting and reveals a mark as soon as its own score ends, without waiting
// for the others. The combo counters are not consulted, so the panel can finish while one still
// runs. With no boxes it finishes on the first call.
void NodeGameLiveResultPvp::showPlaceMarks() {
  bool running = false;
  for (size_t i = 0; i < scoreLabels.size(); ++i) {
    NodeCommonCustomLabel* score = scoreLabels[i];
    if (!score->isEnd()) {
      running = true;
      continue;
    }
    const int place = score->getTag();
    // Passes over members without a mark and those already revealed, whose tag is now 0.
    if (place < 1 || place > kMarkedPlaces || !placeMarks[i]) continue;
    placeMarks[i]->setVisible(true);
    if (place == 1) {
      Manager::playSE("se_chara_item_get", false);
      if (engine::Node* burst = ui::particleOnce("particle/game_score.plist")) {
        burst->setPosition(placeMarks[i]->getPosition());
        // Added to the mark's box one layer above the mark, so both share the same coordinates.
        placeMarks[i]->getParent()->addChild(burst, 4);
      }
    } else {
      Manager::playSE("se_btn_light", false);
    }
    // Without this the mark's sound and burst would repeat on each frame until the last score
    // ends.
    score->setTag(0);
  }
  if (running) return;
  state = kDone;
  Manager::stopMeterSE();
}

void NodeGameLiveResultPvp::onTouch() {
  // A tap cannot cut the counting short; it is ignored until the last score has ended.
  if (isAnimating || state != kDone) return;
  Manager::playSE(Manager::kSePositive, false);
  state = kLeaving;
  hideNodes("gotoResultGain");
}

void NodeGameLiveResultPvp::eventFromView(std::string name, engine::Ref*) {
  if (name == "endShowNodes") {
    state = kWaiting;
    Manager::playSE("se_game_c", false);
  } else if (name == "gotoResultGain") {
    const bool gain = fieldOf(DataUser::getInstance()->liveResult, "toShowPvpResultGain").asBool();
    // toShowPvpResultGain decides whether the gain panel comes next or is passed over.
    parentScene->eventFromView(gain ? "gotoResultPvpGain" : "gotoPvpTop", this);
  } else if (name == "onGotoPvpTopCancel") {
    // Leaves kLeaving again, in which onTouch would ignore further taps.
    state = kDone;
  }
}
