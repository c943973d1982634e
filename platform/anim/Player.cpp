/*
 * Plays one animation at a time from a project that setData picks. play finds the animation and
 * enters its start frame; update then turns elapsed time into frame steps, reporting user data as
 * each frame is entered, until the loops run out and finish reports the end. animation_ points
 * into project_, so the two change together. Callbacks run in the middle of play and update and
 * may call back into the player, which is why state is set before they fire.
 */
#include "anim/Player.h"

#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "anim/ResourceManager.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace ss {
namespace {

engine::AffineTransform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

engine::AffineTransform rotateClockwise(float degrees) {
  // 90 degrees gives {0, -1, 1, 0, 0, 0}, apart from rounding.
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
}

}  // namespace

Player::Player(ResourceManager* resources) : resources_(resources ? resources : ResourceManager::getInstance()) {}

Player* Player::create(ResourceManager* resources) {
  Player* player = engine::makeAutoreleased<Player>(resources);
  // Without this update is not called and the animation stays on its start frame.
  player->scheduleUpdate();
  return player;
}

void Player::setData(const std::string& dataName) {
  // Holding the shared pointer keeps the project alive while it is in use. The old animation_ may
  // dangle from here until it is cleared below.
  project_ = resources_->getData(dataName);
  if (!project_) engine::log("anim: no project named %s", dataName.c_str());
  animation_ = nullptr;
  playing_ = false;
}

void Player::play(const std::string& animationName, int loop, int startFrame) {
  animation_ = project_ ? project_->find(animationName) : nullptr;
  if (!animation_) {
    engine::log("anim: no animation named %s", animationName.c_str());
    playing_ = false;
    return;
  }
  // A negative count becomes 0 and so repeats forever.
  loops_ = std::max(0, loop);
  loopsDone_ = 0;
  frameTime_ = 0;
  playing_ = true;
  // Comes last, since the start frame's user data may fire here and its callback may call stop.
  // The start frame applies to the first pass; later passes begin at 0.
  enterFrame(std::clamp(startFrame, 0, static_cast<int>(animation_->frames.size()) - 1));
}

// The animation and frame stay set, so the current frame is still drawn.
void Player::stop() { playing_ = false; }

void Player::enterFrame(int frame) {
  frame_ = frame;
  const auto& data = animation_->frames[frame].userData;
  if (data && userData_) {
    // A copy of the text, so it stays valid if the callback switches the project.
    const UserData info{*data, frame};
    userData_(this, &info);
  }
}

void Player::update(float dt) {
  if (!playing_) return;
  // A callback may take the player out of the tree, which would free it mid-update.
  const engine::RefPtr<Player> keep(this);
  const float frameLength = 1.0f / animation_->fps;
  frameTime_ += dt;
  // One long dt may cross several frames, and each is entered so that its user data is not lost:
  // at 10 fps, 0.25 s steps two frames and keeps 0.05 s. playing_ is tested again because a
  // callback may have stopped the player or cleared the animation.
  while (playing_ && frameTime_ >= frameLength) {
    frameTime_ -= frameLength;
    const int next = frame_ + 1;
    if (next < static_cast<int>(animation_->frames.size())) {
      // With loops_ at 2, the first pass ends with loopsDone_ 1 and restarts; the second reaches 2
      // and finishes with the last frame still showing. loops_ 0 skips the count.
      enterFrame(next);
    } else if (loops_ != 0 && ++loopsDone_ >= loops_) {
      finish();
    } else {
      enterFrame(0);
    }
  }
}

void Player::finish() {
  // Cleared before the callback, so that a play called from it is not undone.
  playing_ = false;
  if (playEnd_) playEnd_(this);
}

Player::DrawPart Player::drawPart(const AnimPart& part) const {
  const engine::Size size = part.rect ? part.rect->size : engine::Size(placeholderSize, placeholderSize);
  // The last factor applies first: the box is centred on the origin, scaled, rotated, then moved,
  // so x and y place the part's centre.
  const engine::AffineTransform transform = translate(part.x, part.y)
                                                .concat(rotateClockwise(part.rotation))
                                                .concat({part.scaleX, 0, 0, part.scaleY, 0, 0})
                                                .concat(translate(-size.width / 2, -size.height / 2));
  // The image pointer leads into project_, so a DrawPart should not be kept past the next setData.
  return DrawPart{&project_->images[part.image], transform, size, part.opacity};
}

std::vector<Player::DrawPart> Player::currentParts() const {
  std::vector<DrawPart> parts;
  if (!animation_) return parts;
  for (const AnimPart& part : animation_->frames[frame_].parts) parts.push_back(drawPart(part));
  return parts;
}

void Player::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  if (!animation_) return;
  for (const AnimPart& anim : animation_->frames[frame_].parts) {
    const DrawPart part = drawPart(anim);
    const engine::Texture2D* picture = engine::TextureCache::getInstance().addImage(*part.image);
    const engine::Size pixels = picture->getContentSize();
    const engine::Color3B& tint = getDisplayedColor();
    // The part's opacity scales the node's: 0.5 of 200 gives 100. The clamp keeps the result from
    // overflowing the byte.
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(part.opacity, 0.0f, 1.0f) * getDisplayedOpacity()));
    renderer.drawTexture(nodeToWorld.concat(part.transform), *picture, engine::Rect(0, 0, pixels.width, pixels.height),
                         engine::Rect(0, 0, part.size.width, part.size.height), {tint.r, tint.g, tint.b, alpha}, false,
                         false);
  }
}

}  // namespace ss
