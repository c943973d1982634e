/*
 * Leads the player from the start picture to the choice of a team. The event and its phase are
 * checked first, and without a usable phase the player is sent to the home scene and nothing is
 * built. Otherwise the team layer is built hidden under the start picture, and the tap on the
 * prompt uncovers it. A tapped team is remembered in chosenTeamId while a popup asks for
 * confirmation. The ranking, reward and rule buttons first slide the panel out, and their names
 * are then handled in eventFromView.
 */
#include "scenes/event/NodeGameTeamScoreEventTeamSelect.h"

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
#include "widgets/event/EventParts.h"
#include "widgets/event/EventRules.h"

namespace ep = eventparts;

namespace {
constexpr int kHomeScene = 0;
constexpr int kButtonZ = 2;
constexpr float kFadeSeconds = 0.2f;
constexpr float kPromptRise = 50;

std::string pictureOf(int eventId, const char* name) {
  return engine::formatText("image/event/team_score/%d/%s", eventId, name);
}

}  // namespace

// The params are set after creation and have to be there before onEnter, because initValues takes
// EVENT_ID from them. If creation fails, null goes back to the caller.
NodeGameTeamScoreEventTeamSelect* NodeGameTeamScoreEventTeamSelect::createWithParent(Base* scene, FieldMap params) {
  NodeGameTeamScoreEventTeamSelect* panel = createForScene<NodeGameTeamScoreEventTeamSelect>(scene);
  if (panel) panel->params = std::move(params);
  return panel;
}

void NodeGameTeamScoreEventTeamSelect::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  initValues();
  // A phase still at 999 means initValues has already called for the home scene, so there is
  // nothing to draw.
  if (phase == 999) return;
  setUpUi();
}

// Both early returns leave phase at 999, the sign onEnter tests. The period comes from the event
// row of the user's eventListId, while the teams and the event's pictures go by the EVENT_ID
// handed in.
void NodeGameTeamScoreEventTeamSelect::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  if (user->eventId == 0) return Manager::gotoScene(kHomeScene);
  eventId = fieldOf(params, "EVENT_ID").asInt();
  phase = 999;
  teamScoreEvent = master->getTeamScoreEvent(eventId);
  const int now = eventrules::phaseOf(master->getEvent(user->eventListId), usertime::now());
  if (now == eventrules::kOutside) return Manager::gotoScene(kHomeScene);
  phase = now;
  teams = master->getTeamScoreEventTeam(eventId);
}

void NodeGameTeamScoreEventTeamSelect::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  engine::Node* barrier = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(barrier, popup::kBarrierLogLine);
  addChild(barrier, 0);
  panelLayer = barrier;
  // The layer is built complete but hidden, so nothing has to be loaded when the start picture
  // goes. Its buttons are in the slide lists and already take their places behind the picture.
  teamLayer = engine::LayerColor::create({0, 0, 0, 255}, visibleSize.width, visibleSize.height);
  teamLayer->setCascadeOpacityEnabled(true);
  teamLayer->setVisible(false);
  barrier->addChild(teamLayer, 0);
  ep::addPicture(teamLayer, pictureOf(eventId, "bg_event_start2.png"), {cx, cy}, 0);
  addButtons(teamLayer);
  addTeamButtons(teamLayer);
  startPicture = ep::addPicture(barrier, pictureOf(eventId, "bg_event_start1.png"), {cx, cy}, 0);
  const engine::Size size = startPicture->getContentSize();
  engine::Node* prompt = ep::addButton(startPicture, pictureOf(eventId, "tap_to_start.png"),
                                       {size.width / 2, size.height / 2 - 270}, kButtonZ,
                                       [this](engine::Ref* sender) { tapToStart(sender); });
  // Opacity does not reach children by default; without the cascade the button's picture would be
  // fully visible from the start instead of fading in. The prompt begins 270 below the picture's
  // centre and rises 50 to rest at 220 below.
  prompt->setCascadeOpacityEnabled(true);
  prompt->setOpacity(0);
  prompt->runAction(engine::Spawn::create(engine::FadeIn::create(kFadeSeconds), engine::MoveBy::create(kFadeSeconds, {0, kPromptRise})));
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameTeamScoreEventTeamSelect::addButtons(engine::Node* layer) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  // While the results are tallied the ranking button is a plain picture without a callback, but it
  // still slides with the others.
  slideLeftNodes.push_back(phase == eventrules::kTallying
                               ? ep::addPicture(layer, "image/event/btn_ranking_no.png", {cx - 486, cy + 177}, kButtonZ)
                               : ep::addButton(layer, "image/event/btn_ranking.png", {cx - 486, cy + 177}, kButtonZ,
                                               [this](engine::Ref* s) { tap(s, "onRankingList"); }));
  slideLeftNodes.push_back(ep::addButton(layer, "image/event/btn_reward.png", {cx - 408, cy + 177}, kButtonZ,
                                         [this](engine::Ref* s) { tap(s, "onRewardList"); }));
  slideLeftNodes.push_back(ep::addButton(layer, "image/event/btn_rule.png", {cx - 330, cy + 177}, kButtonZ,
                                         [this](engine::Ref* s) { tap(s, "onRule"); }));
}

// One row of buttons without gaps, centred, each of the first team picture's size.
void NodeGameTeamScoreEventTeamSelect::addTeamButtons(engine::Node* layer) {
  // Holds indexes into teams, not team ids, since the index becomes the button's tag and onTeam
  // looks the row up with it. The row with id 0 is no team to join and gets no button.
  std::vector<size_t> shown;
  for (size_t i = 0; i < teams.size(); ++i) {
    if (fieldOf(teams[i], "TEAM_ID").asInt() != 0) shown.push_back(i);
  }
  // Has to come before shown.front() below, which needs at least one entry.
  if (shown.empty()) return;
  const auto picture = [this](size_t i) {
    return pictureOf(eventId, engine::formatText("btn_team%d.png", fieldOf(teams[i], "TEAM_ID").asInt()).c_str());
  };
  const engine::Size size = ui::sprite(Manager::getPathServerImage(picture(shown.front())))->getContentSize();
  const float n = static_cast<float>(shown.size());
  // Three pictures 400 wide start 600 left of the centre, so their middles lie at -400, 0 and 400
  // from it. In height, the top edge stays 82 above the centre however tall the picture is.
  const float firstX = visibleSize.width / 2 - size.width * n / 2 + size.width / 2;
  const float y = visibleSize.height / 2 + 82 - size.height / 2;
  for (size_t k = 0; k < shown.size(); ++k) {
    engine::Node* button = ep::addButton(layer, picture(shown[k]), {firstX + size.width * static_cast<float>(k), y}, kButtonZ,
                                         [this](engine::Ref* s) { onTeam(s); }, static_cast<int>(shown[k]));
    slideRightNodes.push_back(button);
  }
}

// The prompt is hidden and its menu disabled first, so a second tap cannot come during the fade,
// when startPicture is already null. The team layer is made visible before the fade, so it shows
// through the picture instead of appearing afterwards. The picture removes itself at the end, and
// the pointer is cleared at once so that nobody keeps using it.
void NodeGameTeamScoreEventTeamSelect::tapToStart(engine::Ref* sender) {
  if (auto* item = dynamic_cast<engine::Node*>(sender)) {
    item->setVisible(false);
    if (engine::Node* menu = item->getParent()) ui::setButtonEnabled(menu, false);
  }
  teamLayer->setVisible(true);
  startPicture->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
  startPicture = nullptr;
}

void NodeGameTeamScoreEventTeamSelect::onTeam(engine::Ref* sender) {
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item || item->getTag() < 0 || static_cast<size_t>(item->getTag()) >= teams.size()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(item);
  const FieldMap& team = teams[static_cast<size_t>(item->getTag())];
  // Stored before the popup opens, so the id is ready when "onTeamDecided" comes. Choosing another
  // team after declining simply overwrites it.
  chosenTeamId = fieldOf(team, "TEAM_ID").asInt();
  parentScene->showPopup({{"type", 1},
                          {"title", "チーム確認"},
                          {"message", "チームは\n「" + fieldOf(team, "TEAM_NAME").asString() + "」で\nよろしいですか？"},
                          {"negativeSelector", ""},
                          {"negativeBtnTitle", ""},
                          {"positiveSelector", "onTeamDecided"},
                          {"positiveBtnTitle", ""}});
}

// Taps during a slide are dropped, so two buttons cannot both start hiding the panel.
void NodeGameTeamScoreEventTeamSelect::tap(engine::Ref* sender, const char* name) {
  if (isAnimating) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  hideNodes(name);
}

void NodeGameTeamScoreEventTeamSelect::eventFromView(std::string name, engine::Ref*) {
  if (name == "onRankingList" || name == "onRewardList") {
    parentScene->eventFromView(name, nullptr);
  } else if (name == "onRule") {
    ep::openRules(*this, fieldOf(teamScoreEvent, "RULE_ID").asInt());
  } else if (name == "onRuleEnd") {
    ep::closeRules(*this);
    // The tap on the rule button had slid the panel out, so it has to be brought back once the
    // rules are closed.
    showNodes("onEndShowNodes");
  }
}
