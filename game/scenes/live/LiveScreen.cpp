/*
 * Draws the live and plays its sounds on behalf of the note logic. The constructor builds the
 * background, the layers, the judgement pictures, the pause button and, in PvP, the member rows.
 * After that each note, tail, tap and trail piece is a sprite found by its tag: a show call adds
 * it, place calls move it each frame and a remove call or the hit effect takes it away. No sprite
 * pointers are kept for them, so a tag that is already gone has to be tolerated.
 */
#include "scenes/live/LiveScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Feedback.h"
#include "framework/Ui.h"
#include "scenes/live/JudgeTables.h"

namespace {

constexpr int kBackgroundZ = 0;
constexpr uint8_t kBackgroundShade = 140;
constexpr int kPauseZ = 6;
constexpr int kNoteZ = 7;
constexpr int kJudgementZ = 10;
constexpr int kTrailOpacityMax = 255;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kTapPriorities[] = {5, 3, 2, 1};
constexpr const char* kPerfectCues[] = {"live_perfect", "live_perfect2", "live_perfect3", "live_perfect4",
                                        "live_perfect5"};
constexpr const char* kGreatCues[] = {"live_great", "live_great2", "live_great3"};
constexpr const char* kJudgeFrames[] = {"game/txt_perfect.png", "game/txt_great.png", "game/txt_good.png",
                                        "game/txt_bad.png", "game/txt_miss.png"};
constexpr int kSheetCapacity = 128;

// The downloaded copy of a picture wins over the packaged one.
engine::Node* spriteOrEmpty(const std::string& path) {
  engine::Node* made = ui::sprite(Manager::getPathServerImage(path));
  // An empty sprite stands in for a picture that cannot be made, so callers can use the result
  // without a null check.
  return made ? made : engine::Sprite::create();
}
}  // namespace

// The parameter is moved into setup_, so everything after that must read setup_ and not setup.
LiveScreen::LiveScreen(engine::Node* parent, engine::Size size, Setup setup)
    : parent_(parent),
      size_(size),
      setup_(std::move(setup)),
      background_(addBackground(parent, size, setup_.background)),
      hud_(parent, setup_.hud),
      lanes_(parent, setup_.lanes),
      overlays_(parent, size, setup_.song) {
  // Notes and trails get separate layers, which also keeps their tags apart: a trail piece and a
  // note with the same id do not clash.
  trailLayer_ = engine::Node::create();
  noteLayer_ = engine::Node::create();
  parent_->addChild(trailLayer_, kNoteZ);
  parent_->addChild(noteLayer_, kNoteZ);
  engine::Node* judgements = ui::spriteSheet("image/game/txt_judge.plist", "image/game/txt_judge.png", kSheetCapacity);
  parent_->addChild(judgements, kJudgementZ);
  for (int j = 0; j < 5; ++j) {
    // The images are indexed by judgement, so the frame names must keep the order PERFECT, GREAT,
    // GOOD, BAD, MISS.
    judgeImages_[j] = ui::frameSprite(kJudgeFrames[j]);
    judgeImages_[j]->setPosition({size_.width / 2, size_.height / 2 - 80});
    judgeImages_[j]->setVisible(false);
    judgements->addChild(judgeImages_[j]);
  }
  const auto menu = setup_.hud.positions.find("menu_btn_pos");
  // A missing position falls back to the origin instead of failing.
  addPauseButton(menu == setup_.hud.positions.end() ? engine::Vec2() : menu->second);
  if (setup_.pvp) {
    const auto base = setup_.hud.positions.find("pvp_base");
    const float x = base == setup_.hud.positions.end() ? 0 : base->second.x;
    pvpRows_ = std::make_unique<LivePvpRows>(parent_, setup_.pvpMembers, setup_.ownUserId, x, size_.height);
  }
}

engine::Node* LiveScreen::addBackground(engine::Node* parent, engine::Size size, const std::string& background) {
  const std::string path = Manager::getPathServerImage("image/bg/" + background);
  // Without a picture there is no shade either, and the caller gets null.
  if (background.empty() || engine::FileUtils::getInstance().fullPathForFilename(path).empty()) return nullptr;
  engine::Node* picture = ui::sprite(path);
  picture->setPosition({size.width / 2, size.height / 2});
  parent->addChild(picture, kBackgroundZ);
  // Added after the picture to darken it: 140 of 255 is about 55 percent black.
  parent->addChild(engine::LayerColor::create({0, 0, 0, kBackgroundShade}, size.width, size.height), kBackgroundZ);
  return picture;
}

void LiveScreen::addPauseButton(engine::Vec2 at) {
  engine::Node* pause = spriteOrEmpty("image/game/btn_stop.png");
  pause->setPosition(at);
  const engine::Size image = pause->getContentSize();
  // The position is the picture's centre: an 80 by 60 button at (100, 200) covers x 60 to 140 and
  // y 170 to 230.
  pauseRect_ = engine::Rect(at.x - image.width / 2, at.y - image.height / 2, image.width, image.height);
  // A PvP live has no pause: its rectangle is kept, the picture is not drawn.
  pause->setVisible(!setup_.pvp);
  parent_->addChild(pause, kPauseZ);
  pauseButton_ = pause;
}

// Counts one frame down and hides the pictures when the count reaches 0. When nothing is showing
// it returns at once, so the count never goes below 0.
void LiveScreen::ageJudgement() {
  if (judgeShowFrames_ <= 0 || --judgeShowFrames_ > 0) return;
  for (engine::Node* image : judgeImages_) image->setVisible(false);
}

void LiveScreen::judgementShown(int judge) {
  // Showing one picture hides the others, so a new judgement replaces the last at once; a value
  // outside 0 to 4 just hides them all.
  for (int j = 0; j < 5; ++j) judgeImages_[j]->setVisible(j == judge);
  if (judge >= 0 && judge < 5) feedback::buttonPulse(judgeImages_[judge]);
  judgeShowFrames_ = kJudgeShowFrames;
}

// Picks the picture by kind, direction and whether the note has a simultaneous partner. Design 1
// and music type 2 with a lone right flick give "image/node/1/node2_4.png". Right-hand directions
// use the _4 family and left-hand ones the _6 family.
std::string LiveScreen::frameOf(const Panel& note, bool tail) const {
  const int d = setup_.design;
  const int t = setup_.musicType;
  const bool pair = note.isSimultaneous != 0;
  const auto name = [d, t](const char* suffix) { return engine::formatText("image/node/%d/node%d", d, t) + suffix; };
  switch (note.kind) {
    case Panel::kTap:
      return note.flickKind == 0 ? name("_1.png") : name(note.flickKind == 2 ? (pair ? "_4_3.png" : "_4.png")
                                                                            : (pair ? "_6_3.png" : "_6.png"));
    case Panel::kLong: {
      // A long note has separate kinds for its two ends, so the same note can have a plain head
      // and a flick tail.
      const int kind = tail ? note.tailKind : (note.headKind == 2 ? 2 : 1);
      if (kind == 3) return name("_6.png");
      if (kind == 4) return name("_4.png");
      return name(kind == 2 ? "_3.png" : "_2.png");
    }
    case Panel::kSwipe:
      if (note.isChainEnd) return name(note.swipeDir == 0 ? (pair ? "_4_2.png" : "_4_1.png") : (pair ? "_6_2.png" : "_6_1.png"));
      return name(note.swipeDir == 0 ? (pair ? "_4_3.png" : "_4.png") : (pair ? "_6_3.png" : "_6.png"));
    default:
      return name("_3.png");
  }
}

engine::Node* LiveScreen::noteSprite(const std::string& frame, int tag, engine::Node* layer) {
  engine::Node* sprite = spriteOrEmpty(frame);
  // Starts at scale 0, so nothing shows at the default position before the first place call.
  sprite->setScale(0);
  layer->addChild(sprite, 0, tag);
  return sprite;
}

void LiveScreen::place(engine::Node* sprite, engine::Vec2 position, float progress) {
  if (!sprite) return;
  sprite->setPosition(position);
  // The note grows with its progress, half size at 0.5, and stops at full size while it moves on
  // past the judgement line.
  sprite->setScale(std::min(progress, 1.0f));
}

void LiveScreen::showNote(const Panel& note) {
  engine::Node* sprite = noteSprite(frameOf(note, false), note.id, noteLayer_);
  // The sprite is hidden but still made, since hitEffect needs its position when the arriving
  // finger takes the head.
  if (note.kind == Panel::kLong && note.fromSwipe) sprite->setVisible(false);
}

void LiveScreen::showTail(const Panel& note) {
  engine::Node* sprite = noteSprite(frameOf(note, true), note.id + Panel::kTailTagOffset, noteLayer_);
  if (note.tailKind == 1 && note.intoSwipe) sprite->setVisible(false);
}

void LiveScreen::showTap(const Panel& note, const Panel::PanelInfo& tap) { noteSprite(frameOf(note, false), tap.id, noteLayer_); }

void LiveScreen::placeNote(const Panel& note, float progress) {
  place(noteLayer_->getChildByTag(note.id), note.positionAt(progress), progress);
}

void LiveScreen::placeTail(const Panel& note, float progress) {
  // The tail follows the same path as its head, only with the progress counted from its own spawn.
  place(noteLayer_->getChildByTag(note.id + Panel::kTailTagOffset), note.positionAt(progress), progress);
}

void LiveScreen::placeTap(const Panel::PanelInfo& tap, float progress) {
  place(noteLayer_->getChildByTag(tap.id), tap.positionAt(progress), progress);
}

void LiveScreen::removeNote(int tag) { noteLayer_->removeChildByTag(tag); }

void LiveScreen::hitEffect(int tag) {
  engine::Node* sprite = noteLayer_->getChildByTag(tag);
  // The tag may have no sprite any more; then there is no effect.
  if (!sprite) return;
  engine::Node* effect = spriteOrEmpty(engine::formatText("image/node/%d/node_effect.png", setup_.design));
  // The position has to be read before the sprite is removed.
  effect->setPosition(sprite->getPosition());
  noteLayer_->removeChild(sprite);
  noteLayer_->addChild(effect);
  // Grows to double size in 0.08 seconds, fades in 0.05 and then removes itself, so nobody has to
  // track the effect.
  effect->runAction(engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.08f, 2.0f), 2),
                                             engine::FadeOut::create(0.05f), engine::RemoveSelf::create()));
}

void LiveScreen::tapSound(int judge) {
  // A MISS has no sound, and the check also keeps judge within kTapPriorities.
  if (!setup_.soundEffects || judge < kPerfect || judge > kBad) return;
  const char* cue = judge == kPerfect ? kPerfectCues[perfectSoundStep_]
                    : judge == kGreat ? kGreatCues[greatSoundStep_]
                    : judge == kGood  ? "live_good"
                                      : "live_bad";
  // Successive PERFECTs walk through five cues and start over; GREATs do the same with three. The
  // step moves after the cue is chosen, and the 5 and 3 must match the array sizes.
  if (judge == kPerfect) perfectSoundStep_ = (perfectSoundStep_ + 1) % 5;
  if (judge == kGreat) greatSoundStep_ = (greatSoundStep_ + 1) % 3;
  CRIUtil::playAudioByNameSe(cue, kTapPriorities[judge]);
}

void LiveScreen::swipeSound() {
  if (setup_.soundEffects) CRIUtil::playAudioByNameSe("live_swipe", 4);
}

void LiveScreen::playStickSound() {
  // The setting counts from 0 and the cues from 1: setting 0 plays "stick1". Unlike the note
  // sounds, this one ignores the soundEffects switch.
  CRIUtil::playAudioByNameSe(engine::formatText("stick%d", setup_.stickSound + 1), 5);
}

void LiveScreen::showTrail(const Panel& piece) {
  engine::Node* sprite = spriteOrEmpty(engine::formatText(piece.trailKind == 0 ? "image/node/%d/locus_%d.png"
                                                                   : "image/node/%d/locus2_%d.png",
                                              setup_.design, setup_.musicType));
  // Clamped before the cast, because a uint8_t would wrap: 300 would become 44.
  sprite->setOpacity(static_cast<uint8_t>(std::clamp(static_cast<int>(piece.trailAlpha), 0, kTrailOpacityMax)));
  // The angle is in radians and the sprite turns in degrees: a travel angle of 0 gives a rotation
  // of 90. Only kind 0 is turned along its path.
  if (piece.trailKind == 0) sprite->setRotation(90 - piece.travelAngle * kDegreesPerRadian);
  trailLayer_->addChild(sprite, 0, piece.id);
}

void LiveScreen::placeTrail(const Panel& piece, float progress) {
  engine::Node* sprite = trailLayer_->getChildByTag(piece.id);
  if (sprite) sprite->setPosition(piece.positionAt(progress));
}

void LiveScreen::removeTrail(const Panel& piece) { trailLayer_->removeChildByTag(piece.id); }
