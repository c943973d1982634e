#include "engine/VideoPlayer.h"

#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
constexpr const char* kEndKey = "videoPlayerEnd";
}

VideoPlayer::VideoPlayer() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  caption_ = Label::createWithTTF("", FontCache::kDefaultFallbackFont, kFontSize, Size(), TextHAlignment::CENTER,
                                  TextVAlignment::CENTER);
  caption_->setTextColor(kTextColor);
  caption_->setAnchorPoint(Vec2());
  addChild(caption_);
}

VideoPlayer* VideoPlayer::create() { return makeAutoreleased<VideoPlayer>(); }

void VideoPlayer::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (caption_) caption_->setDimensions(size.width, size.height);
}

void VideoPlayer::setFileName(const std::string& path) {
  fileName_ = path;
  caption_->setString(path);
}

void VideoPlayer::play() {
  if (playing_) return;
  playing_ = true;
  if (callback_) callback_(this, EventType::PLAYING);
  const std::string full = FileUtils::getInstance().fullPathForFilename(fileName_);
  const float seconds = full.empty() ? 0.0f : kStandInSeconds;
  scheduleOnce([this](float) { finish(EventType::COMPLETED); }, seconds, kEndKey);
}

void VideoPlayer::stop() {
  if (!playing_) return;
  unschedule(kEndKey);
  finish(EventType::STOPPED);
}

void VideoPlayer::finish(EventType event) {
  playing_ = false;
  const RefPtr<VideoPlayer> keep(this);
  if (callback_) callback_(this, event);
}

void VideoPlayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  renderer.drawSolidRect(nodeToWorld, getContentSize(), kFrameColor);
}

}  // namespace engine
