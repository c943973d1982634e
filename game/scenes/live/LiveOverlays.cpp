/*
 * Builds the live's temporary screens out of sprites, labels and timed action sequences, and
 * reports the end of each through a callback. The loading cover is made invisible in the
 * constructor and later found by its tag, while the start, countdown and end pictures are created
 * when asked for. Callers wait for done before moving on, as the run methods return at once. The
 * failed and clear overlays stay on screen after done; the full-combo one removes itself.
 */
#include "scenes/live/LiveOverlays.h"

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"

namespace {

constexpr int kOverlayZ = 11;
constexpr int kClearParticleZ = 8;
constexpr uint8_t kDarkAlpha = 191;
constexpr float kCoverFade = 0.5f;
constexpr float kCoverWait = 0.1f;
constexpr float kDiscWidth = 260;
constexpr int kTitleSize = 28;
constexpr int kCreditSize = 16;
constexpr int kVoicePriority = 5;
constexpr int kClearVoice = 4;
// Points in the text picture's own coordinates, since the stars become its children.
constexpr const engine::Vec2 kFullComboStars[3] = {{258, 60}, {538, 160}, {888, 60}};
constexpr const engine::Vec2 kClearStars[3] = {{258, 110}, {668, 50}, {888, 140}};
constexpr const char* kClearParticles[] = {"particle/game_clear.plist", "particle/game_clear2.plist"};

// A missing picture becomes an empty sprite, so positioning and actions still work and the
// sequences still reach their callbacks.
engine::Node* spriteOrEmpty(const std::string& path) {
  engine::Node* made = ui::sprite(Manager::getPathServerImage(path));
  return made ? made : engine::Sprite::create();
}

engine::Label* coverLabel(const std::string& text, int size, float width, float height, float kerning) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setDimensions(width, height);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  label->setAdditionalKerning(kerning);
  label->setString(text);
  return label;
}

}  // namespace

LiveOverlays::LiveOverlays(engine::Node* parent, engine::Size size, Song song)
    : parent_(parent), size_(size), song_(std::move(song)) {
  buildCover();
}

void LiveOverlays::buildCover() {
  const float w = size_.width;
  const float h = size_.height;
  engine::Node* cover = engine::Node::create();
  cover->setContentSize(size_);
  // Lets the cover's single opacity act on the shade, disc, frame and labels together, so runCover
  // needs to fade only this node.
  cover->setCascadeOpacityEnabled(true);
  cover->setOpacity(0);
  cover->addChild(engine::LayerColor::create({0, 0, 0, kDarkAlpha}, w, h));
  engine::Node* disc = spriteOrEmpty(engine::formatText("image/music/img_disc%d.png", song_.musicId));
  // Brings discs of any size to 260 px across, so a 520 px picture gets scale 0.5. The check
  // avoids dividing by the zero width of an empty sprite.
  if (disc->getContentSize().width > 0) disc->setScale(kDiscWidth / disc->getContentSize().width);
  disc->setPosition({w / 2, h / 2 + 60});
  cover->addChild(disc);
  engine::Node* frame = spriteOrEmpty("image/game/frame_title.png");
  frame->setPosition({w / 2, h / 2 - 114});
  cover->addChild(frame);
  // The text box is as wide as the screen and starts at x 0, so the alignment does the centring.
  // The credit below works the same way.
  engine::Label* title = coverLabel(song_.title, kTitleSize, w, 60, -1);
  title->setPosition({0, h / 2 - 146});
  cover->addChild(title);
  engine::Label* credit = coverLabel(song_.shortCredit, kCreditSize, w, 23, 0);
  credit->setPosition({0, h / 2 - 160});
  cover->addChild(credit);
  parent_->addChild(cover, kOverlayZ, kCoverTag);
}

engine::Node* LiveOverlays::centred(const std::string& image, int z) {
  engine::Node* node = spriteOrEmpty(image);
  node->setPosition({size_.width / 2, size_.height / 2});
  parent_->addChild(node, z);
  return node;
}

// The container takes the tag, so everything put into it can later be removed in one go.
engine::Node* LiveOverlays::overlay(int tag) {
  engine::Node* container = engine::Node::create();
  container->setContentSize(size_);
  container->setCascadeOpacityEnabled(true);
  parent_->addChild(container, kOverlayZ, tag);
  return container;
}

void LiveOverlays::runCover(bool fadeIn, std::function<void()> done) {
  // Looked up each time because the fade-out removes the cover for good. A later call finds none
  // and runs done immediately, before runCover returns.
  engine::Node* cover = parent_->getChildByTag(kCoverTag);
  if (!cover) {
    done();
    return;
  }
  if (fadeIn) {
    cover->runAction(engine::Sequence::create(engine::FadeIn::create(kCoverFade), engine::CallFunc::create(done)));
    return;
  }
  // done runs 0.6 s after the call, while the cover is still in the tree though fully faded;
  // RemoveSelf comes after it.
  cover->runAction(engine::Sequence::create(engine::FadeOut::create(kCoverFade), engine::DelayTime::create(kCoverWait),
                                            engine::CallFunc::create(done), engine::RemoveSelf::create()));
}

// The first start plays only the title and never calls reload. A resume calls reload behind the
// loading picture, then counts down, and calls done when the last digit has had its second.
void LiveOverlays::runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) {
  if (firstStart) {
    engine::Node* text = centred("image/game/txt_livestart.png", kOverlayZ);
    text->setScale(8);
    text->setOpacity(0);
    // Shrinks from 8 times its size to normal in 0.3 s, holds for 1 s, then grows and fades in 0.4
    // s, so done comes after 1.7 s.
    text->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.1f), engine::EaseIn::create(engine::ScaleTo::create(0.3f, 1), 5)),
        engine::DelayTime::create(1.0f),
        engine::Spawn::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.4f, 7.5f)),
                              engine::FadeOut::create(0.4f)),
        engine::CallFunc::create(done), engine::RemoveSelf::create()));
    return;
  }
  engine::Node* loading = centred("image/game/img_count_load.png", kOverlayZ);
  // reload runs at 1.75 s, with the picture fully visible; the fade ends at 2 s, just as the first
  // digit appears.
  loading->setOpacity(0);
  loading->runAction(engine::Sequence::create(engine::FadeIn::create(0.25f), engine::DelayTime::create(1.5f),
                                              engine::CallFunc::create(reload), engine::FadeOut::create(0.25f)));
  for (int count = 3; count >= 1; --count) {
    engine::Node* digit = centred(engine::formatText("image/game/img_count_%d.png", count), kOverlayZ);
    digit->setVisible(false);
    // Each digit waits on its own timer from the same start: 3 shows at 2 s, 2 at 3 s and 1 at 4
    // s. The 2 s must equal the loading sequence's total length, and the step the time a digit
    // stays.
    const float shownAt = 2.0f + static_cast<float>(3 - count);
    // Only the last digit finishes the countdown, at 5 s. The loading picture, long since faded,
    // stays in the tree until then, which keeps the captured pointer usable.
    auto end = count == 1 ? engine::CallFunc::create([loading, done] {
      loading->removeFromParent();
      done();
    })
                          : engine::CallFunc::create([] {});
    digit->runAction(engine::Sequence::create(engine::DelayTime::create(shownAt), engine::Show::create(),
                                              engine::DelayTime::create(1.0f), end, engine::RemoveSelf::create()));
  }
}

// Any state other than 3 and 4 plays the clear animation.
void LiveOverlays::runEndAnimation(int state, std::function<void()> done) {
  if (state == kFailState) {
    runFailed(std::move(done));
  } else if (state == kFullComboState) {
    runFullCombo(std::move(done));
  } else {
    runClear(std::move(done));
  }
}

void LiveOverlays::runFailed(std::function<void()> done) {
  // Picks clip 1 or 2 of the leader's voice at random.
  const int variant = static_cast<int>(engine::Random::next() % 2) + 1;
  CRIUtil::playAudioByNameSe(engine::formatText("livemiss_girl%d_%d", song_.leaderGirlNo, variant), kVoicePriority);
  engine::Node* container = overlay(kOverlayTag);
  container->setOpacity(0);
  container->addChild(engine::LayerColor::create({0, 0, 0, kDarkAlpha}, size_.width, size_.height));
  engine::Node* text = spriteOrEmpty("image/game/txt_livemiss.png");
  // Starts one screen height above the centre, and the MoveBy brings it down by exactly that: at a
  // height of 640 it drops from 960 to 320. The drop waits until the shade has faded in, and done
  // follows 2.25 s after the start.
  text->setPosition({size_.width / 2, size_.height * 1.5f});
  container->addChild(text);
  container->runAction(engine::FadeIn::create(0.25f));
  text->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.25f), engine::EaseBounceOut::create(engine::MoveBy::create(1.0f, {0, -size_.height})),
      engine::DelayTime::create(1.0f), engine::CallFunc::create(done)));
}

void LiveOverlays::runFullCombo(std::function<void()> done) {
  Manager::playSE("se_full_combo", true);
  showClearParticles();
  engine::Node* container = overlay(kFullComboTag);
  engine::Node* text = spriteOrEmpty("image/game/txt_fullcombo.png");
  // The stars are children of the text, so they fade in and out with it only if opacity cascades.
  text->setCascadeOpacityEnabled(true);
  text->setPosition({size_.width / 2, size_.height / 2});
  text->setOpacity(0);
  text->setScale(3);
  container->addChild(text);
  addStars(text, "fullcombo", kFullComboStars);
  text->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseOut::create(engine::ScaleTo::create(0.5f, 1.0f), 2), engine::FadeIn::create(0.5f)),
      engine::DelayTime::create(1.0f), engine::FadeOut::create(0.2f), engine::CallFunc::create([container, done] {
        container->removeFromParent();
        done();
      })));
}

void LiveOverlays::runClear(std::function<void()> done) {
  Manager::playRandomVOICE(song_.leaderGirlNo, kClearVoice);
  showClearParticles();
  engine::Node* container = overlay(kOverlayTag);
  engine::Node* text = spriteOrEmpty("image/game/txt_liveclear.png");
  text->setPosition({size_.width / 2, size_.height / 2});
  // Grows from almost nothing, carrying the stars along as its children. done runs after 2.5 s and
  // the overlay remains.
  text->setScale(0.001f);
  container->addChild(text);
  addStars(text, "liveclear", kClearStars);
  text->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
                                           engine::DelayTime::create(2.0f), engine::CallFunc::create(done)));
}

void LiveOverlays::addStars(engine::Node* text, const std::string& kind, const engine::Vec2 (&points)[3]) {
  for (int n = 1; n <= 3; ++n) {
    const engine::Vec2 at = points[n - 1];
    // A star and its shadow turn together, each star at a pace of its own.
    const float turn = 1.0f + static_cast<float>(engine::Random::next() % 20) / 10;
    engine::Node* shadow = spriteOrEmpty(engine::formatText("image/game/img_star%d_%s_s.png", n, kind.c_str()));
    // The shadow is a sibling of the star and turns about its own centre. As a child of the star,
    // its offset would circle with the rotation instead of staying to the lower right.
    shadow->setPosition(at + engine::Vec2(3, -3));
    engine::Node* star = spriteOrEmpty(engine::formatText("image/game/img_star%d_%s.png", n, kind.c_str()));
    star->setPosition(at);
    for (engine::Node* node : {shadow, star}) {
      text->addChild(node);
      node->runAction(engine::RepeatForever::create(engine::RotateBy::create(turn, 360)));
    }
  }
}

void LiveOverlays::showClearParticles() {
  // The flag is never reset, so a full combo followed by a clear shows the particles once per
  // object.
  if (clearParticlesShown_) return;
  clearParticlesShown_ = true;
  for (const char* plist : kClearParticles) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(Manager::getPathServerImage(plist));
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition({size_.width / 2, size_.height / 2});
    parent_->addChild(particles, kClearParticleZ);
  }
}

// Takes away the failed or clear container, as both use this tag.
void LiveOverlays::removeOverlay() { parent_->removeChildByTag(kOverlayTag); }
