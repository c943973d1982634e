#include "scenes/live/LiveScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/CRIUtil.h"
#include "app/Manager.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "scenes/live/JudgeTables.h"

namespace {

constexpr int kBackgroundZ = 0;
constexpr uint8_t kBackgroundShade = 140;
constexpr int kNoteZ = 7;
constexpr int kLabelZ = 11;
constexpr int kTrailOpacityMax = 255;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kTapPriorities[] = {5, 3, 2, 1};
constexpr const char* kPerfectCues[] = {"live_perfect", "live_perfect2", "live_perfect3", "live_perfect4",
                                        "live_perfect5"};
constexpr const char* kGreatCues[] = {"live_great", "live_great2", "live_great3"};
constexpr const char* kJudgeImages[] = {"image/game/txt_perfect.png", "image/game/txt_great.png",
                                        "image/game/txt_good.png", "image/game/txt_bad.png",
                                        "image/game/txt_miss.png"};

constexpr float kScoreLabelWidth = 500;
constexpr float kComboLabelWidth = 180;
constexpr float kLabelHeight = 50;

// Bitmap labels stand on the lower-left corner of their box; the layout names the box's left
// edge at the text's mid-height, so the box is lowered by half its height.
void placeLabel(engine::Node* node, engine::Vec2 leftMiddle, engine::Size box, engine::TextHAlignment alignment) {
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    label->setDimensions(box.width, box.height);
    label->setAlignment(alignment, engine::TextVAlignment::CENTER);
  }
  node->setPosition({leftMiddle.x, leftMiddle.y - box.height / 2});
}

// The downloaded copy of a picture wins over the packaged one.
engine::Node* spriteOrEmpty(const std::string& path) {
  engine::Node* made = ui::sprite(Manager::getPathServerImage(path));
  return made ? made : engine::Sprite::create();
}
}  // namespace

LiveScreen::LiveScreen(engine::Node* parent, engine::Size size, Song song)
    : parent_(parent), size_(size), song_(std::move(song)) {
  addBackground();
  trailLayer_ = engine::Node::create();
  noteLayer_ = engine::Node::create();
  parent_->addChild(trailLayer_, kNoteZ);
  parent_->addChild(noteLayer_, kNoteZ);
  const engine::Vec2 scorePos(size_.width / 2 + 68, size_.height - 46);
  scoreLabel_ = ui::bitmapFontLabel("font_score_d");
  placeLabel(scoreLabel_, scorePos - engine::Vec2(552, 6), {kScoreLabelWidth, kLabelHeight}, engine::TextHAlignment::RIGHT);
  parent_->addChild(scoreLabel_, kLabelZ);
  comboLabel_ = ui::bitmapFontLabel("font_combo");
  placeLabel(comboLabel_, {size_.width - 186 - kComboLabelWidth / 2, size_.height - 170},
             {kComboLabelWidth, kLabelHeight}, engine::TextHAlignment::CENTER);
  comboLabel_->setVisible(false);
  parent_->addChild(comboLabel_, kLabelZ);
  lifeLabel_ = ui::bitmapFontLabel("font_life");
  placeLabel(lifeLabel_, {181 - 56, size_.height - 46 - 6}, {size_.width, kLabelHeight}, engine::TextHAlignment::LEFT);
  parent_->addChild(lifeLabel_, kLabelZ);
  for (int j = 0; j < 5; ++j) {
    judgeImages_[j] = centred(kJudgeImages[j], kLabelZ - 1);
    judgeImages_[j]->setPosition({size_.width / 2, size_.height / 2 - 80});
    judgeImages_[j]->setVisible(false);
  }
  const engine::Vec2 menu(size_.width - 94, size_.height - 50);
  pauseRect_ = engine::Rect(menu.x - 45, menu.y - 27, 90, 54);
  engine::Node* pause = spriteOrEmpty("image/game/btn_stop.png");
  pause->setPosition(menu);
  parent_->addChild(pause, 6);

  engine::LayerColor* cover = engine::LayerColor::create({0, 0, 0, 191}, size_.width, size_.height);
  cover->setOpacity(0);
  engine::Node* title = ui::centredLabel(song_.title, 28, size_.width);
  title->setPosition({0, size_.height / 2 - 146});
  cover->addChild(title);
  parent_->addChild(cover, kLabelZ, kCoverTag);
}

void LiveScreen::addBackground() {
  const std::string path = Manager::getPathServerImage("image/bg/" + song_.background);
  if (song_.background.empty() || engine::FileUtils::getInstance().fullPathForFilename(path).empty()) {
    return;
  }
  engine::Node* picture = ui::sprite(path);
  picture->setPosition({size_.width / 2, size_.height / 2});
  parent_->addChild(picture, kBackgroundZ);
  parent_->addChild(engine::LayerColor::create({0, 0, 0, kBackgroundShade}, size_.width, size_.height), kBackgroundZ);
}

engine::Node* LiveScreen::centred(const std::string& image, int z) {
  engine::Node* node = spriteOrEmpty(image);
  node->setPosition({size_.width / 2, size_.height / 2});
  parent_->addChild(node, z);
  return node;
}

void LiveScreen::runCover(bool fadeIn, std::function<void()> done) {
  engine::Node* cover = parent_->getChildByTag(kCoverTag);
  if (!cover) {
    done();
    return;
  }
  if (fadeIn) {
    cover->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::CallFunc::create(done)));
    return;
  }
  cover->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::DelayTime::create(0.1f),
                                            engine::CallFunc::create(done), engine::RemoveSelf::create()));
}

void LiveScreen::runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) {
  if (firstStart) {
    engine::Node* text = centred("image/game/txt_livestart.png", kLabelZ);
    text->setScale(8);
    text->setOpacity(0);
    text->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.1f), engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1), 5)),
        engine::DelayTime::create(1.0f),
        engine::Spawn::create(engine::ScaleTo::create(0.4f, 7.5f), engine::FadeOut::create(0.4f)),
        engine::CallFunc::create(done), engine::RemoveSelf::create()));
    return;
  }
  engine::Node* loading = centred("image/game/img_count_load.png", kLabelZ);
  loading->setOpacity(0);
  loading->runAction(engine::Sequence::create(engine::FadeIn::create(0.25f), engine::DelayTime::create(1.5f),
                                              engine::CallFunc::create(reload), engine::FadeOut::create(0.25f)));
  for (int count = 3; count >= 1; --count) {
    engine::Node* digit = centred(engine::formatText("image/game/img_count_%d.png", count), kLabelZ);
    digit->setVisible(false);
    const float shownAt = 2.0f + static_cast<float>(3 - count);
    auto end = count == 1 ? engine::CallFunc::create([loading, done] {
      loading->removeFromParent();
      done();
    })
                          : engine::CallFunc::create([] {});
    digit->runAction(engine::Sequence::create(engine::DelayTime::create(shownAt), engine::Show::create(),
                                              engine::DelayTime::create(1.0f), end, engine::RemoveSelf::create()));
  }
}

void LiveScreen::runEndAnimation(int state, std::function<void()> done) {
  const char* image = state == 3 ? "image/game/txt_livemiss.png"
                      : state == 4 ? "image/game/txt_fullcombo.png"
                                   : "image/game/txt_liveclear.png";
  engine::LayerColor* overlay = engine::LayerColor::create({0, 0, 0, state == 3 ? uint8_t{191} : uint8_t{0}},
                                                           size_.width, size_.height);
  parent_->addChild(overlay, kLabelZ, state == 4 ? kFullComboTag : kOverlayTag);
  engine::Node* text = spriteOrEmpty(image);
  text->setPosition({size_.width / 2, size_.height / 2});
  overlay->addChild(text);
  if (state == 4) {
    overlay->runAction(engine::Sequence::create(engine::DelayTime::create(1.7f), engine::CallFunc::create(done),
                                                engine::RemoveSelf::create()));
    return;
  }
  const bool clear = state == 5;
  overlay->runAction(engine::Sequence::create(engine::DelayTime::create(clear ? 2.5f : 2.25f),
                                              engine::CallFunc::create(done)));
}

void LiveScreen::removeOverlay() { parent_->removeChildByTag(kOverlayTag); }

void LiveScreen::updateLabels(int score, int combo, int life, int maxLife) {
  if (combo != shownCombo_) {
    shownCombo_ = combo;
    comboLabel_->setVisible(combo >= 2);
    ui::setText(comboLabel_, std::to_string(combo));
  }
  if (score != shownScore_) {
    shownScore_ = score;
    ui::setText(scoreLabel_, std::to_string(score));
  }
  if (life != shownLife_ && maxLife > 0) {
    shownLife_ = life;
    ui::setText(lifeLabel_, std::to_string(life));
  }
}

void LiveScreen::ageJudgement() {
  if (judgeShowFrames_ <= 0 || --judgeShowFrames_ > 0) return;
  for (engine::Node* image : judgeImages_) image->setVisible(false);
}

void LiveScreen::judgementShown(int judge) {
  for (int j = 0; j < 5; ++j) judgeImages_[j]->setVisible(j == judge);
  judgeShowFrames_ = kJudgeShowFrames;
}

std::string LiveScreen::frameOf(const Panel& note, bool tail) const {
  const int d = song_.design;
  const int t = song_.musicType;
  const bool pair = note.isSimultaneous != 0;
  const auto name = [d, t](const char* suffix) { return engine::formatText("image/node/%d/node%d", d, t) + suffix; };
  switch (note.kind) {
    case Panel::kTap:
      return note.flickKind == 0 ? name("_1.png") : name(note.flickKind == 2 ? (pair ? "_4_3.png" : "_4.png")
                                                                            : (pair ? "_6_3.png" : "_6.png"));
    case Panel::kLong: {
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
  sprite->setScale(0);
  layer->addChild(sprite, 0, tag);
  return sprite;
}

void LiveScreen::place(engine::Node* sprite, engine::Vec2 position, float progress) {
  if (!sprite) return;
  sprite->setPosition(position);
  sprite->setScale(std::min(progress, 1.0f));
}

void LiveScreen::showNote(const Panel& note) {
  engine::Node* sprite = noteSprite(frameOf(note, false), note.id, noteLayer_);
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
  place(noteLayer_->getChildByTag(note.id + Panel::kTailTagOffset), note.positionAt(progress), progress);
}

void LiveScreen::placeTap(const Panel::PanelInfo& tap, float progress) {
  place(noteLayer_->getChildByTag(tap.id), tap.positionAt(progress), progress);
}

void LiveScreen::removeNote(int tag) { noteLayer_->removeChildByTag(tag); }

void LiveScreen::hitEffect(int tag) {
  engine::Node* sprite = noteLayer_->getChildByTag(tag);
  if (!sprite) return;
  engine::Node* effect = spriteOrEmpty(engine::formatText("image/node/%d/node_effect.png", song_.design));
  effect->setPosition(sprite->getPosition());
  noteLayer_->removeChild(sprite);
  noteLayer_->addChild(effect);
  effect->runAction(engine::Sequence::create(engine::EaseOut::create(engine::ScaleTo::create(0.08f, 2.0f), 2),
                                             engine::FadeOut::create(0.05f), engine::RemoveSelf::create()));
}

void LiveScreen::tapSound(int judge) {
  if (!song_.soundEffects || judge < kPerfect || judge > kBad) return;
  const char* cue = judge == kPerfect ? kPerfectCues[perfectSoundStep_]
                    : judge == kGreat ? kGreatCues[greatSoundStep_]
                    : judge == kGood  ? "live_good"
                                      : "live_bad";
  if (judge == kPerfect) perfectSoundStep_ = (perfectSoundStep_ + 1) % 5;
  if (judge == kGreat) greatSoundStep_ = (greatSoundStep_ + 1) % 3;
  CRIUtil::playAudioByNameSe(cue, kTapPriorities[judge]);
}

void LiveScreen::swipeSound() {
  if (song_.soundEffects) CRIUtil::playAudioByNameSe("live_swipe", 4);
}

void LiveScreen::playStickSound() {
  CRIUtil::playAudioByNameSe(engine::formatText("stick%d", song_.stickSound + 1), 5);
}

void LiveScreen::showTrail(const Panel& piece) {
  engine::Node* sprite = spriteOrEmpty(engine::formatText(piece.trailKind == 0 ? "image/node/%d/locus_%d.png"
                                                                   : "image/node/%d/locus2_%d.png",
                                              song_.design, song_.musicType));
  sprite->setOpacity(static_cast<uint8_t>(std::clamp(static_cast<int>(piece.trailAlpha), 0, kTrailOpacityMax)));
  if (piece.trailKind == 0) sprite->setRotation(90 - piece.travelAngle * kDegreesPerRadian);
  trailLayer_->addChild(sprite, 0, piece.id);
}

void LiveScreen::placeTrail(const Panel& piece, float progress) {
  engine::Node* sprite = trailLayer_->getChildByTag(piece.id);
  if (sprite) sprite->setPosition(piece.positionAt(progress));
}

void LiveScreen::removeTrail(const Panel& piece) { trailLayer_->removeChildByTag(piece.id); }
