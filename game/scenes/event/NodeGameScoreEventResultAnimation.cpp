/*
 * Plays an ended event's results as a sequence of states. setUpUi() builds all the layers at the
 * start, with the title, background, rank and points hidden, and step() then runs every frame to
 * reveal them. A state that starts an animation moves on at once to a waiting state, and the
 * animation's last action sets the state that follows. Taps act in two states, kWaitTap and
 * kWaitClose, so the player can't skip a running animation. The team variant is the same code with
 * isTeam set, which picks other master data, pictures and rank labels.
 */
#include "scenes/event/NodeGameScoreEventResultAnimation.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "widgets/event/EventParts.h"

namespace ep = eventparts;

namespace {

constexpr int kTitleFrames = 30;
constexpr float kStep = 0.5f;
// Above panelLayer at 0 and the rank burst at 3, so the title's burst is drawn over everything
// else here.
constexpr int kFrontZ = 4;
// The stars are children of the title picture, so these places count from its lower left corner,
// not the screen's.
constexpr engine::Vec2 kFirstStars[] = {{278, 100}, {298, 30}};
constexpr engine::Vec2 kLastStar{844, 38};

// The final rank and points are what the stage is for: they read at the size of its headings.
constexpr float kRankGrowth = 2.4f;
// Two ranks stand side by side here, their centres 510 apart, so they grow less than the single
// rank.
constexpr float kTeamRankGrowth = 1.9f;
// The points stand near the screen's foot: grown only as far as they keep clear of it.
constexpr float kPointGrowth = 1.3f;

// Centred across the width, grown by the factor about its left edge: the box is the width
// once grown.
engine::Node* centredBitmapLabel(const std::string& font, const std::string& text, float width, float spacing,
                                 float growth) {
  engine::Label* label = Manager::getBMLbl(font);
  label->setScale(growth);
  // The box is divided by the growth because the scale multiplies it again: for a width of 960 and
  // a growth of 2.4 the box is 400, which is drawn 960 wide. Without the division the text would
  // be centred too far right. With the anchor on the left edge, x = 0 centres the text on the
  // screen.
  label->setDimensions(width / growth, 0);
  label->setAlignment(engine::TextHAlignment::CENTER);
  label->setAdditionalKerning(spacing);
  label->setAnchorPoint({0, 0.5f});
  label->setString(text);
  return label;
}

void addParticle(engine::Node* parent, const char* plist, const engine::Vec2& at, int z) {
  if (engine::Node* effect = ui::particleOnce(plist)) {
    effect->setPosition(at);
    parent->addChild(effect, z);
  }
}

}  // namespace

// The values are stored after creation but must be there before onEnter(), since setUpUi() reads
// the event id, ranks and points from them.
NodeGameScoreEventResultAnimation* NodeGameScoreEventResultAnimation::createWithParent(Base* scene, FieldMap values) {
  auto* panel = createForScene<NodeGameScoreEventResultAnimation>(scene);
  if (panel) panel->values = std::move(values);
  return panel;
}

NodeGameTeamScoreEventResultAnimation* NodeGameTeamScoreEventResultAnimation::createWithParent(Base* scene, FieldMap values) {
  auto* panel = createForScene<NodeGameTeamScoreEventResultAnimation>(scene);
  if (!panel) return nullptr;
  panel->values = std::move(values);
  panel->isTeam = true;
  return panel;
}

// A node can enter more than once. The flag keeps a second entry from building the layers again or
// restarting the sequence.
void NodeGameScoreEventResultAnimation::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  setUpUi();
  schedule([this](float) { step(); }, 0, "result");
}

FieldMap NodeGameScoreEventResultAnimation::eventRow(int eventId) const {
  DataMaster* master = DataMaster::getInstance();
  return isTeam ? master->getTeamScoreEvent(eventId) : master->getScoreEvent(eventId);
}

std::string NodeGameScoreEventResultAnimation::topPicture(int eventId) const {
  return engine::formatText(isTeam ? "image/event/team_score/%d/bg_event_top.png" : "image/event/score/%d/bg_event_top.png",
                            eventId);
}

void NodeGameScoreEventResultAnimation::setUpUi() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const int eventId = fieldOf(values, "EVENT_ID").asInt();
  engine::Node* layer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(layer, 0);
  panelLayer = layer;
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Returning true with swallowing on claims the touch, so nothing beneath the panel reacts, even
  // in states where onTouch() does nothing.
  listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    onTouch();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
  const FieldMap row = eventRow(eventId);
  ep::addPicture(layer, topPicture(eventId), {cx, cy}, 0);
  std::string bg = "image/bg/" + fieldOf(row, "BG").asString();
  if (!engine::FileUtils::getInstance().isFileExist(Manager::getPathServerImage(bg))) bg = "image/btn_dmy.png";
  background_ = ep::addPicture(layer, bg, {cx, cy}, 0);
  background_->setOpacity(0);
  background_->setVisible(false);
  // This half-black sheet shares z 0 with the two pictures before it, so being added last is what
  // puts it over them.
  layer->addChild(engine::LayerColor::create({0, 0, 0, 127}, visibleSize.width, visibleSize.height), 0);
  titleLayer_ = engine::Layer::create();
  // The layer draws nothing itself. Cascading passes its fade on to the title, and the title's own
  // flag passes it on to the stars.
  titleLayer_->setCascadeOpacityEnabled(true);
  titleLayer_->setOpacity(0);
  layer->addChild(titleLayer_, 1);
  engine::Node* title = ep::addPicture(titleLayer_, "image/event/text_title.png", {cx, cy}, 0);
  title->setCascadeOpacityEnabled(true);
  const engine::Vec2 stars[] = {kFirstStars[0], kFirstStars[1], thirdStar, kLastStar};
  for (int k = 0; k < 4; ++k) {
    // A remainder of 0 to 19 gives a turn of 1.0 to 2.9 seconds; 7 gives 1.7. It is drawn once per
    // star, outside the inner loop, so both pictures of a star turn together.
    const float seconds = static_cast<float>(engine::Random::next() % 20) / 10 + 1;
    // Both pictures have the same z, so the "_2" one, shifted 3 right and 3 down, must come first
    // to lie beneath "_1".
    for (const auto& [suffix, shift] : {std::pair{"_2", engine::Vec2{3, -3}}, std::pair{"_1", engine::Vec2{0, 0}}}) {
      engine::Node* star = ep::addPicture(title, engine::formatText("image/event/star%d%s.png", k + 1, suffix),
                                          stars[k] + shift, 1);
      star->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds, 360)));
    }
  }
  addRankLayer(layer);
  pointLayer_ = engine::Layer::create();
  pointLayer_->setCascadeOpacityEnabled(true);
  pointLayer_->setOpacity(0);
  layer->addChild(pointLayer_, 1);
  ep::addPicture(pointLayer_, "image/event/txt_point.png", {cx, cy - 210}, 1);
  engine::Node* point = centredBitmapLabel("font_combo_result", std::to_string(fieldOf(values, "POINT").asInt()), visibleSize.width, 1,
                                         kPointGrowth);
  point->setPosition(0, cy - 290);
  pointLayer_->addChild(point, 2);
}

// Builds the rank layer hidden and shrunk to almost nothing, so that kRank can make it spring up
// to full size. The score event shows one rank; the team event shows the team's rank and the rank
// among all players.
void NodeGameScoreEventResultAnimation::addRankLayer(engine::Node* layer) {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  rankLayer_ = engine::Layer::create();
  rankLayer_->setCascadeOpacityEnabled(true);
  rankLayer_->setVisible(false);
  rankLayer_->setScale(0.0000001f);
  layer->addChild(rankLayer_, 1);
  const auto rank = [this](const char* key) { return Manager::getCommaFormat(fieldOf(values, key).asInt()) + "r"; };
  if (!isTeam) {
    ep::addPicture(rankLayer_, "image/event/text_ranking.png", {cx, cy + 120}, 1);
    engine::Node* label = centredBitmapLabel("font_ranking", rank("POINT_RANKING"), visibleSize.width, 1, kRankGrowth);
    label->setPosition(0, cy - 80);
    rankLayer_->addChild(label, 2);
    return;
  }
  ep::addPicture(rankLayer_, "image/event/team_score/text_team_ranking.png", {cx, cy + 90}, 1);
  // A team rank of 0 leaves the left half empty, while the rank among all players is drawn
  // whatever its value.
  if (fieldOf(values, "TEAM_RANKING").asInt() > 0) {
    engine::Node* team = centredBitmapLabel("font_team_ranking", rank("TEAM_RANKING"), visibleSize.width, -2, kTeamRankGrowth);
    // The box is as wide as the screen, so moving its left edge to -270 centres the text 270 left
    // of the middle; 240 below does the same to the right.
    team->setPosition(-270, cy - 110);
    rankLayer_->addChild(team, 2);
  }
  engine::Node* all = centredBitmapLabel("font_ranking", rank("ALL_POINT_RANKING"), visibleSize.width, -2, kTeamRankGrowth);
  all->setPosition(240, cy - 110);
  rankLayer_->addChild(all, 2);
}

void NodeGameScoreEventResultAnimation::step() {
  const float cx = visibleSize.width / 2;
  const float cy = visibleSize.height / 2;
  const auto then = [this](State next) { return engine::CallFunc::create([this, next] { state = next; }); };
  switch (state) {
    case kStart:
      // Waits for the 30th call, counted in frames rather than seconds.
      if (++frameCounter >= kTitleFrames) {
        frameCounter = 0;
        state = kTitle;
      }
      break;
    case kTitle:
      // The state changes before the actions start. If it stayed at kTitle, the next frame would
      // start the sound and the animation again.
      state = kTitleShowing;
      Manager::playSE("se_full_combo", false);
      titleLayer_->setScale(3);
      // The title shrinks from three times its size while fading in for 0.5 seconds, then rests
      // for 0.5, so the prompt comes one second after the start.
      titleLayer_->runAction(engine::Sequence::create(
          engine::Spawn::create(engine::EaseIn::create(engine::ScaleTo::create(kStep, 1), 2), engine::FadeIn::create(kStep)),
          engine::DelayTime::create(kStep), then(kPrompt)));
      runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this, cx, cy] {
        addParticle(this, "particle/game_rank_result2.plist", {cx, cy}, kFrontZ);
      })));
      break;
    case kPrompt:
      state = kWaitTap;
      // The prompt rises 50 from here as it fades in. The state is already kWaitTap, so a tap
      // counts during the rise too.
      prompt_ = ep::addButton(panelLayer, "image/event/text_tap_to_next.png", {cx, cy - 270}, 2, [this](engine::Ref*) { toNext(); });
      prompt_->setCascadeOpacityEnabled(true);
      prompt_->setOpacity(0);
      prompt_->runAction(engine::Spawn::create(engine::FadeIn::create(0.2f), engine::MoveBy::create(0.2f, {0, 50})));
      break;
    case kToRank:
      state = kRankMoving;
      titleLayer_->runAction(engine::Sequence::create(
          engine::Spawn::create(engine::EaseOut::create(engine::ScaleTo::create(kStep, 0.6f), 2),
                                engine::MoveTo::create(kStep, {0, 240})),
          engine::DelayTime::create(0.8f), then(kRank)));
      // FadeIn alone would show nothing, because setUpUi() also made the picture invisible.
      background_->setVisible(true);
      background_->runAction(engine::FadeIn::create(kStep));
      break;
    case kRank:
      state = kRankShowing;
      Manager::playSE("se_highscore_fullcombo", false);
      rankLayer_->setVisible(true);
      // The ranks take 0.1 seconds to grow and 0.8 to rest, so a closing tap counts from 0.9
      // seconds on.
      rankLayer_->runAction(engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.1f, 1), 2),
                                                     engine::DelayTime::create(0.8f), then(kWaitClose)));
      pointLayer_->runAction(engine::FadeIn::create(0.3f));
      addParticle(this, "particle/game_rank_result.plist", {cx, cy}, 3);
      break;
    default:
      break;
  }
}

void NodeGameScoreEventResultAnimation::onTouch() {
  if (state == kWaitTap) return toNext();
  if (state == kWaitClose) onEnd();
}

void NodeGameScoreEventResultAnimation::toNext() {
  // Both the prompt button and the panel's touch listener lead here. The check lets the first call
  // through and drops a second one, whose prompt_ would already be gone.
  if (state != kWaitTap) return;
  Manager::playSE(Manager::kSePositive, false);
  if (prompt_) prompt_->removeFromParent();
  prompt_ = nullptr;
  state = kToRank;
}

void NodeGameScoreEventResultAnimation::onEnd() {
  Manager::playSE(Manager::kSeNegative, false);
  // Leaving kWaitClose at once keeps further taps during the fade from closing the panel twice.
  state = kClosing;
  setCascadeOpacityEnabled(true);
  runAction(engine::Sequence::create(engine::FadeOut::create(0.2f), engine::CallFunc::create([this] {
    Base* scene = parentScene;
    // Removal may drop the last reference to the panel while its own callback is running. The
    // extra reference keeps it alive until the scene, which by then no longer holds it as a child,
    // has been told.
    retain();
    removeFromParent();
    scene->eventFromView("onEndResultAnimation", nullptr);
    release();
  })));
}
