/*
 * Draws the skills of a live. addMember builds a member's icon, cut-in picture and skill name once
 * and keeps them in members_ under the skill index that the other calls use. showSkillEffect
 * replays them: it scatters particles, slides the picture across and fades the name in and out.
 * The caller's two callbacks wait in the member's entry and go through runOnce, whether the slide
 * reaches them, a newer cut-in replaces them or the member is removed. Members must be added in
 * consecutive index order, because new ones go to the end of the vector.
 */
#include "scenes/live/LiveSkillEffects.h"

#include <algorithm>

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"
#include "engine/Texture2D.h"
#include "framework/Ui.h"
#include "scenes/live/LiveLanes.h"

namespace {
constexpr int kSheetCapacity = 128;
constexpr int kSheetZ = 11;
constexpr int kCutInZ = 3;
constexpr int kCutInBothZ = 2;
constexpr int kTextZ = 4;
constexpr int kParticleZ = 4;
constexpr float kParked = -9999;
constexpr float kLightScale = 2.0f;
constexpr int kStandPicture = 20;
constexpr int kSmallStandPicture = 21;
constexpr int kFirstEffectPicture = 201;
constexpr int kVoicePriority = 5;
constexpr float kEdgeMove = 0.1f;
constexpr float kCrossMove = 1.5f;
constexpr float kMoveRate = 3;
constexpr float kRiseSeconds = 1.5f;
constexpr float kRiseRate = 2;
constexpr float kParticleFadeOut = 0.1f;
constexpr float kTextStep = 0.1f;
constexpr float kTextStay = 1.3f;

// A bound of 0 is raised to 1, so the remainder is defined and the result is 0; otherwise it lies
// in 0..bound-1.
uint32_t draw(uint32_t bound) { return engine::Random::next() % std::max<uint32_t>(bound, 1); }
float drawShare() { return static_cast<float>(draw(50)) / 100 + 0.5f; }

struct Particles {
  int pieces;
  float factor;
};

Particles particlesOf(int rare) {
  switch (rare) {
    case 2: return {8, 1.0f};
    case 3: return {9, 1.2f};
    case 4: return {12, 1.2f};
    default: return {6, 1.0f};
  }
}

// Where the picture starts and its three stops, for a side and whether both sides show.
std::array<float, 4> cutInStops(float w, bool isLeft, bool bothShown) {
  // At w = 1000 a lone left picture starts at -500, rushes to 380, glides to 620 and leaves to
  // 1500; the right one runs the mirror path.
  if (!bothShown) {
    return isLeft ? std::array<float, 4>{w / 2 - w, w / 2 - 120, w / 2 + 120, 1.5f * w}
                  : std::array<float, 4>{1.5f * w, w / 2 + 120, w / 2 - 120, w / 2 - w};
  }
  // With both shown, the stops after the start lie 210 further along the direction of travel: at w
  // = 1000 the left picture glides from 590 to 830 and the right one from 410 to 170, so they move
  // apart during the slow part.
  return isLeft ? std::array<float, 4>{w / 2 - w, w / 2 + 90, w / 2 + 330, 1.5f * w + 210}
                : std::array<float, 4>{1.5f * w, w / 2 - 90, w / 2 - 330, w / 2 - w - 210};
}
}  // namespace

LiveSkillEffects::LiveSkillEffects(engine::Node* parent, Setup setup) : parent_(parent), setup_(std::move(setup)) {
  icons_ = ui::spriteSheet("image/game/img_skill.plist", "image/game/img_skill.png", kSheetCapacity);
  texts_ = ui::spriteSheet("image/game/txt_skill.plist", "image/game/txt_skill.png", kSheetCapacity);
  parent_->addChild(icons_, kSheetZ);
  parent_->addChild(texts_, kSheetZ);
}

// Both callbacks run before the nodes go, so a member removed in mid cut-in still reports its end
// to whoever waits for it.
void LiveSkillEffects::removeMember(size_t index) {
  Member& old = members_[index];
  runOnce(old.shownEnded);
  runOnce(old.busyEnded);
  for (engine::Node* node : {old.icon, old.cutIn, old.text}) node->removeFromParent();
}

void LiveSkillEffects::addMember(int index, int slot, const CharaSkill& skill) {
  const auto at = static_cast<size_t>(index);
  // A live played again builds its skills again.
  if (at < members_.size()) {
    for (size_t i = at; i < members_.size(); ++i) removeMember(i);
    members_.resize(at);
  }
  const int frameKind = std::max(skill.kind, 1);
  Member member;
  member.icon = ui::frameSprite(engine::formatText("game/img_skill_id%d.png", frameKind));
  const engine::Vec2 button = setup_.buttons[static_cast<size_t>(LiveLanes::laneOfSlot(std::clamp(slot, 1, kLanes)))];
  member.icon->setPosition(button.x, button.y - kIconDrop);
  member.icon->setVisible(false);
  icons_->addChild(member.icon, kSheetZ);
  const int picture = setup_.lightPictures ? kSmallStandPicture : kStandPicture;
  member.cutIn = ui::sprite(Manager::getPathServerCharaImage(skill.charaId, skill.status, picture));
  if (setup_.lightPictures) member.cutIn->setScale(kLightScale);
  // Parked far outside the screen instead of hidden: moveCutIn and showText set a position but not
  // visibility, so a hidden node would stay unseen.
  member.cutIn->setPosition(kParked, kParked);
  parent_->addChild(member.cutIn, kCutInZ);
  member.text = ui::frameSprite(engine::formatText("game/txt_skill_id%d.png", frameKind));
  member.text->setPosition(kParked, kParked);
  texts_->addChild(member.text, kTextZ);
  for (int i = 0; i < 3; ++i) {
    member.particles[static_cast<size_t>(i)] =
        Manager::getPathServerCharaImage(skill.charaId, skill.status, kFirstEffectPicture + i);
    engine::TextureCache::getInstance().addImage(member.particles[static_cast<size_t>(i)]);
  }
  members_.push_back(member);
}

void LiveSkillEffects::showSkillIcon(int index, bool shown) {
  if (index >= 0 && static_cast<size_t>(index) < members_.size()) members_[static_cast<size_t>(index)].icon->setVisible(shown);
}

void LiveSkillEffects::showSkillEffect(int index, int rare, bool isLeft, bool bothShown, std::function<void()> shownEnded,
                                       std::function<void()> busyEnded) {
  // An unknown index still runs both callbacks, or the side reserved for this cut-in would stay
  // busy.
  if (index < 0 || static_cast<size_t>(index) >= members_.size()) {
    shownEnded();
    busyEnded();
    return;
  }
  Member& member = members_[static_cast<size_t>(index)];
  addParticles(member, rare);
  // A cut-in cut short by the member's next one still frees its side.
  runOnce(member.shownEnded);
  runOnce(member.busyEnded);
  member.shownEnded = std::move(shownEnded);
  member.busyEnded = std::move(busyEnded);
  moveCutIn(static_cast<size_t>(index), isLeft, bothShown);
  showText(member.text);
}

void LiveSkillEffects::runOnce(std::function<void()>& callback) {
  if (!callback) return;
  // The callback is emptied before the call, so one that leads back here finds nothing to run
  // twice; a moved-from std::function has an unspecified value, hence the explicit null.
  const std::function<void()> call = std::move(callback);
  callback = nullptr;
  call();
}

void LiveSkillEffects::addParticles(const Member& member, int rare) {
  const float w = setup_.size.width;
  const float h = setup_.size.height;
  const Particles particles = particlesOf(rare);
  for (int i = 0; i < particles.pieces; ++i) {
    engine::Node* piece = ui::sprite(member.particles[draw(3)]);
    piece->setScale(drawShare() * particles.factor);
    const auto opacity = static_cast<uint8_t>(drawShare() * 255);
    const float x = static_cast<float>(draw(static_cast<uint32_t>(w)));
    const float y = static_cast<float>(draw(static_cast<uint32_t>(h / 2)));
    piece->setPosition(x, y);
    piece->setOpacity(0);
    parent_->addChild(piece, kParticleZ);
    const float fadeIn = static_cast<float>(draw(5)) / 100 + 0.05f;
    // A rise of at least h from a start in the lower half ends above the top edge before the piece
    // fades and removes itself.
    const float rise = h + static_cast<float>(draw(300));
    piece->runAction(engine::Sequence::create(
        engine::FadeTo::create(fadeIn, opacity),
        engine::EaseIn::create(engine::MoveBy::create(kRiseSeconds, {0, rise}), kRiseRate),
        engine::FadeOut::create(kParticleFadeOut), engine::RemoveSelf::create()));
  }
}

void LiveSkillEffects::moveCutIn(size_t index, bool isLeft, bool bothShown) {
  engine::Node* picture = members_[index].cutIn;
  const float y = setup_.size.height / 2 - kCutInY;
  const std::array<float, 4> stops = cutInStops(setup_.size.width, isLeft, bothShown);
  // A slide still running would otherwise reach its CallFuncs and run the callbacks of the new
  // cut-in too early.
  picture->stopAllActions();
  picture->setLocalZOrder(bothShown ? kCutInBothZ : kCutInZ);
  picture->setPosition(stops[0], y);
  // shownEnded comes after 0.1 + 1.5 = 1.6 s and busyEnded after 1.7 s. The lambdas keep the
  // index, not a reference to the entry, since members_ may move its entries when it grows.
  picture->runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::MoveTo::create(kEdgeMove, {stops[1], y}), kMoveRate),
      engine::MoveTo::create(kCrossMove, {stops[2], y}), engine::CallFunc::create([this, index] { runOnce(members_[index].shownEnded); }),
      engine::EaseIn::create(engine::MoveTo::create(kEdgeMove, {stops[3], y}), kMoveRate),
      engine::CallFunc::create([this, index] { runOnce(members_[index].busyEnded); })));
}

void LiveSkillEffects::showText(engine::Node* text) {
  text->stopAllActions();
  text->setPosition(setup_.size.width / 2, setup_.size.height - kTextDrop);
  text->setOpacity(0);
  // 0.1 + 0.1 + 1.3 + 0.1 = 1.6 s, so the name is gone when the picture starts to leave.
  text->runAction(engine::Sequence::create(engine::DelayTime::create(kTextStep), engine::FadeIn::create(kTextStep),
                                           engine::DelayTime::create(kTextStay), engine::FadeOut::create(kTextStep)));
}

void LiveSkillEffects::playSkillVoice(const std::string& cue) { CRIUtil::playAudioByNameSe(cue, kVoicePriority); }
