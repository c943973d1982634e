/*
 * Plays the score panel as a chain of counters, marks and badge, driven by step. init copies the
 * live result into fields and builds all the parts with the marks hidden; update then watches the
 * counters and starts each mark when the counter it belongs to has ended. A tap during the count
 * sets kSkip, and the next update puts everything in its final state. A tap at kShown leaves with
 * "gotoResultGain", unless the tutorial balloon has to be answered first. The three handled flags
 * keep the per-frame checks from starting an effect twice.
 */
#include "scenes/liveresult/NodeGameLiveResultScore.h"

#include <cstdio>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/entry/NodeCommonTutorial.h"
#include "widgets/NodeCommonCustomLabel.h"

namespace {
// kCombo and kScore are positions in counts_, so they must follow the order of the counts table in
// setUpUi.
constexpr int kCombo = 5;
constexpr int kScore = 6;
constexpr int kParticleRate = 0;
// The width the song's disc picture is scaled to, whatever its own size.
constexpr int kDiscWidth = 110;
constexpr int kTitleSize = 26;
constexpr int kSmallSize = 18;
// Above the panel's base layer, which is added at 0.
constexpr int kBalloonZ = 4;
constexpr engine::Color4B kTitleOutline{0, 46, 70, 255};
constexpr engine::Color4B kTitleShadow{0, 36, 53, 255};
constexpr engine::Color4B kLevelColour{236, 231, 255, 255};
constexpr engine::Color4B kLevelEdge{52, 37, 148, 255};
// The best score's pink, deep enough to read at its size on the card's paper.
constexpr engine::Color4B kHighScoreColour{214, 0, 122, 255};

engine::Label* styledLabel(engine::Label* label, engine::Size box, engine::TextHAlignment alignment, float kerning) {
  label->setDimensions(box.width, box.height);
  label->setAlignment(alignment, engine::TextVAlignment::TOP);
  label->setAdditionalKerning(kerning);
  return label;
}

// The downloaded copy of a picture wins over the packaged one.
engine::Node* spriteOrEmpty(const std::string& path) {
  // Gives an empty sprite when the picture can't be made, so callers can position and add the
  // result without a null check.
  engine::Node* made = ui::sprite(Manager::getPathServerImage(path));
  return made ? made : engine::Sprite::create();
}

const char* frameImage(int difficulty) {
  switch (difficulty) {
    case 2: return "image/live/frame_score_normal.png";
    case 3: return "image/live/frame_score_hard.png";
    case 4: return "image/live/frame_score_expart.png";
    case 5: return "image/live/frame_score_mother.png";
    // Covers difficulty 1 as well as any value outside 2 to 5.
    default: return "image/live/frame_score_easy.png";
  }
}

const char* typeIcon(int type) {
  switch (type) {
    case 1: return "image/live/icon_cute.png";
    case 2: return "image/live/icon_cool.png";
    case 3: return "image/live/icon_fine.png";
    default: return "image/live/icon_all.png";
  }
}

const char* badgeImage(int rank) {
  switch (rank) {
    case 1: return "image/live/img_badge_c.png";
    case 2: return "image/live/img_badge_b.png";
    case 3: return "image/live/img_badge_a.png";
    case 4: return "image/live/img_badge_s.png";
    // A rank outside 1 to 4 gets the dummy picture, so rankBadge_ exists in every case.
    default: return "image/btn_dmy.png";
  }
}

// Three blinks to black and back.
engine::FiniteTimeAction* blinks() {
  return engine::Repeat::create(
      engine::Sequence::create(engine::TintTo::create(0.1f, 0, 0, 0), engine::TintTo::create(0.1f, 255, 255, 255)), 3);
}
}  // namespace

NodeGameLiveResultScore* NodeGameLiveResultScore::createWithParent(Base* scene) {
  return createNode<NodeGameLiveResultScore>(scene);
}

bool NodeGameLiveResultScore::init() {
  if (!BaseNode::init()) return false;
  // Has to come before setUpUi, which reads the counts, the rank and the song row.
  initValues();
  setUpUi();
  scheduleUpdate();
  return true;
}

void NodeGameLiveResultScore::onEnter() {
  BaseNode::onEnter();
  setListener();
}

void NodeGameLiveResultScore::initValues() {
  const FieldMap& result = DataUser::getInstance()->liveResult;
  const auto intOf = [&result](const char* key) { return fieldOf(result, key).asInt(); };
  perfectCount = intOf("perfectCount");
  greatCount = intOf("greatCount");
  goodCount = intOf("goodCount");
  badCount = intOf("badCount");
  missCount = intOf("missCount");
  combo = intOf("combo");
  score = intOf("score");
  rank = intOf("rank");
  highScore = intOf("highScore");
  isFullCombo = fieldOf(result, "isFullCombo").asBool();
  isHighScore = fieldOf(result, "isHighScore").asBool();
  proMode = fieldOf(result, "proModeGainCoinUp").asBool();
  const char* rankSounds[] = {"", "se_game_c", "se_game_b", "se_game_a", "se_game_s"};
  // The range check keeps the index inside the five entries of rankSounds.
  rankSe = rank >= 1 && rank <= 4 ? rankSounds[rank] : "";
  musicRow_ = DataMaster::getInstance()->getMusicTitleByDUSetting();
}

void NodeGameLiveResultScore::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  DataUser* user = DataUser::getInstance();
  engine::LayerColor* base = engine::LayerColor::create({0, 0, 0, 0}, w, h);
  addChild(base, 0);
  engine::Node* hint = spriteOrEmpty("image/live/txt_touch.png");
  hint->setPosition({w - 120, h / 2 - 286});
  base->addChild(hint);
  scoreFrame_ = spriteOrEmpty(frameImage(user->selectedDifficulty));
  scoreFrame_->setPosition({w / 2 - 247, h / 2 - 35});
  base->addChild(scoreFrame_);
  slideLeftNodes.push_back(scoreFrame_);

  char disc[64];
  std::snprintf(disc, sizeof disc, "image/music/img_disc%d_mini.png", user->selectedMusicId);
  engine::Node* discSprite = spriteOrEmpty(disc);
  const float discWidth = discSprite->getContentSize().width;
  // An empty sprite may have no width, and the check avoids dividing by it. A picture 220 wide is
  // scaled by 0.5 to reach 110.
  if (discWidth > 0) discSprite->setScale(kDiscWidth / discWidth);
  discSprite->setPosition({92, 346});
  scoreFrame_->addChild(discSprite);
  engine::Node* icon = spriteOrEmpty(typeIcon(fieldOf(musicRow_, "TYPE").asInt()));
  icon->setPosition({176, 322});
  scoreFrame_->addChild(icon, 1);
  engine::Label* title = styledLabel(Manager::getCommonLbl(kTitleSize), {500, 30}, engine::TextHAlignment::LEFT, -3);
  title->enableOutline(kTitleOutline, 2);
  title->enableShadow(kTitleShadow, engine::Size(1, -1));
  title->setString(fieldOf(musicRow_, "TITLE").asString());
  title->setPosition({200, 308});
  scoreFrame_->addChild(title, 1);
  engine::Label* level = styledLabel(Manager::getCommonLbl2(kSmallSize), {200, 30}, engine::TextHAlignment::CENTER, -1);
  level->setTextColor(kLevelColour);
  level->enableOutline(kLevelEdge, 1);
  level->enableShadow(kLevelEdge, engine::Size(2, -2));
  level->setString(std::to_string(fieldOf(musicRow_, "DISC_LV").asInt()));
  level->setPosition({379, 339});
  scoreFrame_->addChild(level, 1);
  if (proMode) {
    engine::Node* pro = spriteOrEmpty("image/live/icon_pro.png");
    const engine::Size frame = scoreFrame_->getContentSize();
    // Measured from the frame's upper right corner, so the icon keeps its place there if a
    // difficulty's frame has another size.
    pro->setPosition({frame.width - 93, frame.height - 35});
    scoreFrame_->addChild(pro, 1);
  }
  // One row per counter: the judgements with type 0, the combo with 1 and the score with 2. The
  // delays rise by 12 from 30 to 102, which staggers the counters from left to right and then
  // downwards. The table needs as many rows as counts_ has places, since the loop below runs over
  // counts_.
  const struct {
    int type;
    int value;
    int delay;
    engine::Vec2 at;
  } counts[] = {{0, perfectCount, 30, {36, 226}}, {0, greatCount, 42, {136, 226}}, {0, goodCount, 54, {236, 226}},
                {0, badCount, 66, {336, 226}},    {0, missCount, 78, {436, 226}},   {1, combo, 90, {100, 166}},
                {2, score, 102, {100, 50}}};
  for (size_t i = 0; i < counts_.size(); ++i) {
    counts_[i] = NodeCommonCustomLabel::createWithParams(
        {{"TYPE", counts[i].type}, {"VALUE", counts[i].value}, {"DELAY", counts[i].delay}});
    counts_[i]->setPosition(counts[i].at);
    scoreFrame_->addChild(counts_[i], 1);
  }
  engine::Label* previous = styledLabel(Manager::getCommonLbl2(kSmallSize), {300, 30}, engine::TextHAlignment::RIGHT, 0);
  previous->setTextColor(kHighScoreColour);
  previous->setString(std::to_string(highScore));
  previous->setPosition({200, 20});
  scoreFrame_->addChild(previous, 1);
  fullComboMark_ = spriteOrEmpty("image/live/txt_fullcombo.png");
  fullComboMark_->setPosition({450, 236});
  // Hidden until stamp shows it or showEverything settles it; the high-score mark below works the
  // same way.
  fullComboMark_->setVisible(false);
  scoreFrame_->addChild(fullComboMark_, 2);
  highScoreMark_ = spriteOrEmpty("image/live/txt_highscore.png");
  highScoreMark_->setPosition({450, 120});
  highScoreMark_->setVisible(false);
  scoreFrame_->addChild(highScoreMark_, 2);
  rankBadge_ = spriteOrEmpty(badgeImage(rank));
  rankBadge_->setPosition({102, 70});
  // Hidden, transparent and ten times its size: the starting state from which dropBadge lets it
  // fall onto the frame.
  rankBadge_->setVisible(false);
  rankBadge_->setOpacity(0);
  rankBadge_->setScale(10);
  scoreFrame_->addChild(rankBadge_, 2);
  // The frame is already in slideLeftNodes at this point, so it can be moved out and then slid in.
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameLiveResultScore::setListener() {
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
    // Taps during the slide are claimed but have no effect.
    if (!isAnimating) onTouch();
    return true;
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// Shows a mark and blinks it for 0.6 seconds, tints it down and up once more in 0.2, then enlarges
// it to three times its size and lets it shrink back in 0.2, so the whole stamp takes one second.
// The burst starts at the moment of enlarging and is added to the frame, because the mark's
// position is in the frame's coordinates.
void NodeGameLiveResultScore::stamp(engine::Node* mark) {
  Manager::playSE("se_highscore_fullcombo", false);
  engine::Node* frame = scoreFrame_;
  mark->runAction(engine::Sequence::create(
      engine::Show::create(), blinks(), engine::TintTo::create(0.1f, 1, 1, 1), engine::TintTo::create(0.1f, 255, 255, 255),
      engine::CallFunc::create([mark, frame] {
        if (engine::Node* burst = ui::particleOnce("particle/game_score.plist", kParticleRate)) {
          burst->setPosition(mark->getPosition());
          frame->addChild(burst, 2);
        }
        mark->setScale(3.0f);
      }),
      engine::ScaleTo::create(0.2f, 1.0f)));
}

void NodeGameLiveResultScore::dropBadge() {
  // Set even when there is no rank to show, or update would call this again on each frame until
  // the count ends.
  badgeHandled_ = true;
  if (rank <= 0) return;
  engine::Node* badge = rankBadge_;
  engine::Node* frame = scoreFrame_;
  const std::string se = rankSe;
  // After half a second the badge fades in within 0.1 seconds while it shrinks from 10 to 1 in
  // 0.3. Sound and burst follow the shrinking, so they mark the moment it lands.
  badge->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::Show::create(),
      engine::Spawn::create(engine::FadeIn::create(0.1f), engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1.0f), 3)),
      engine::CallFunc::create([badge, frame, se] {
        Manager::playSE(se, false);
        if (engine::Node* burst = ui::particleOnce("particle/game_score.plist", kParticleRate)) {
          burst->setPosition(badge->getPosition());
          frame->addChild(burst, 2);
        }
      }),
      blinks()));
}

// Brings the panel to the state it would have reached by itself. A mark the result doesn't call
// for stays hidden, and the flags are set together so that no effect counts as still to come.
void NodeGameLiveResultScore::showEverything() {
  for (NodeCommonCustomLabel* label : counts_) label->toEnd();
  if (isFullCombo) Manager::clearNodeState(fullComboMark_);
  if (isHighScore) Manager::clearNodeState(highScoreMark_);
  Manager::clearNodeState(rankBadge_);
  fullComboShown_ = highScoreShown_ = badgeHandled_ = true;
}

void NodeGameLiveResultScore::update(float) {
  if (step == kSkip) {
    showEverything();
    step = kShown;
    return;
  }
  // Once shown or leaving, the panel has nothing left to do per frame.
  if (step != kCounting) return;
  if (isFullCombo && !fullComboShown_ && counts_[kCombo]->isEnd()) {
    // Raised before the stamp, since the condition would otherwise hold again on the next frame.
    fullComboShown_ = true;
    stamp(fullComboMark_);
  }
  if (isHighScore && !highScoreShown_ && counts_[kScore]->isEnd()) {
    highScoreShown_ = true;
    stamp(highScoreMark_);
  }
  // The marks and the badge are checked before the loop below. On the frame the last counter ends,
  // the loop sets kShown and update does no more, so an effect checked after it would never start.
  if (!badgeHandled_ && counts_[kScore]->isEnd()) dropBadge();
  for (NodeCommonCustomLabel* label : counts_) {
    if (!label->isEnd()) return;
  }
  step = kShown;
}

void NodeGameLiveResultScore::onTouch() {
  // At kSkip and kLeaving neither branch matches, so further taps are ignored.
  if (step == kCounting) {
    Manager::playSE("se_btn_positive", false);
    step = kSkip;
  } else if (step == kShown) {
    Manager::playSE("se_btn_positive", false);
    const DataUser* user = DataUser::getInstance();
    // At this tutorial step the tap opens the balloon instead of leaving. step stays at kShown,
    // and the tag check keeps repeated taps from adding a second balloon.
    if (!user->isTutorialEnd && user->tutorialStep == kTutorialBalloonStep) {
      if (!getChildByTag(kTutorialBalloonTag)) {
        addChild(NodeCommonTutorial::createWithParent(parentScene, this, {}), kBalloonZ, kTutorialBalloonTag);
      }
      return;
    }
    step = kLeaving;
    hideNodes("gotoResultGain");
  }
}

void NodeGameLiveResultScore::eventFromView(std::string name, engine::Ref*) {
  if (name == "gotoResultGain" && parentScene) {
    parentScene->eventFromView(name, this);
  } else if (name == "onTutorialNext") {
    removeChildByTag(kTutorialBalloonTag);
    step = kLeaving;
    hideNodes("gotoResultGain");
  }
}
