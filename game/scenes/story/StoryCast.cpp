/*
 * Keeps the loaded models in a map by name, with a list of the names in load order, and moves them
 * on and off screen as lines arrive. preload must run before placeLine, which walks only the
 * models already loaded. placeLine picks the speaker, and lipSync reads that name on later calls
 * to move one mouth. parkAll and showAlone drive the same models without a script line, so the
 * placing call that ran last decides what is on screen.
 */
#include "scenes/story/StoryCast.h"

#include "core/CRIUtil.h"
#include "data/master/DataMaster.h"
#include "engine/Log.h"
#include "widgets/Live2DSprite.h"

namespace {

constexpr int kFrontZ = 1;
constexpr int kBackZ = 0;

// Places by slot for a line of one or three characters, and for a line of two.
constexpr int kPlaceOfSlot[] = {Live2DSprite::CENTER, Live2DSprite::LEFT, Live2DSprite::RIGHT};
// Has no entry for a third slot, so placeLine must skip slot 2 before indexing it.
constexpr int kPairPlaceOfSlot[] = {Live2DSprite::INNER_LEFT, Live2DSprite::INNER_RIGHT};

float offsetOf(const std::string& model) {
  return fieldOf(DataMaster::getInstance()->getCommentSettings2(model), "POSITION_Y").asFloat();
}

// The slot the model fills on the line, or -1.
int slotOf(const StoryLine& line, const std::string& model) {
  for (int slot = 0; slot < StoryLine::kSlots; ++slot) {
    if (line.chara[static_cast<size_t>(slot)] == model) return slot;
  }
  return -1;
}

}  // namespace

// The map and the load order are written together, so placeLine finds a sprite for each listed
// name. Callers check first that the name is not loaded yet, since a second call would list it
// twice.
bool StoryCast::loadL2dModel(const std::string& name) {
  Live2DSprite* sprite = Live2DSprite::createDrawNode(DataMaster::getInstance()->getL2dSettings(name));
  if (!sprite) {
    engine::logWarning("story cast: no model node for %s", name.c_str());
    return false;
  }
  layer_->addChild(sprite);
  models_[name] = sprite;
  loadOrder_.push_back(name);
  return true;
}

void StoryCast::preload(const StoryScript& script) {
  for (const StoryLine& line : script.lines()) {
    for (const std::string& name : line.chara) {
      if (!name.empty() && !models_.count(name)) loadL2dModel(name);
    }
  }
  for (const auto& [name, sprite] : models_) sprite->setL2DPosition(kOffScreen, 0);
}

int StoryCast::placeLine(const StoryLine& line) {
  const int occupied = line.occupiedSlots();
  speaker_.clear();
  for (const std::string& name : loadOrder_) {
    Live2DSprite* sprite = models_[name];
    const int slot = slotOf(line, name);
    if (slot < 0) {
      sprite->setL2DPosition(kOffScreen, 0);
    } else if (occupied != 2 || slot < 2) {
      // With two characters the third slot's model keeps its place and its motions.
      const size_t index = static_cast<size_t>(slot);
      sprite->setL2DPosition(occupied == 2 ? kPairPlaceOfSlot[index] : kPlaceOfSlot[index], offsetOf(name));
      // Script numbers count from 1: motion 3 starts the sprite's motion 2, and 0 is passed on as
      // -1.
      sprite->startMotion(line.motion[index] - 1);
      sprite->startEmotion(line.emotion[index] - 1);
    }
    sprite->setMouthY(0);
    sprite->setLocalZOrder(kBackZ);
  }
  if (line.talkId >= 1 && line.talkId <= StoryLine::kSlots) speaker_ = line.chara[static_cast<size_t>(line.talkId - 1)];
  if (Live2DSprite* front = model(speaker_)) {
    front->setLocalZOrder(kFrontZ);
  } else {
    speaker_.clear();
  }
  return occupied;
}

// Maps -768 to 0 and 82 to 1; a reading of -343 gives 425 / 850 = 0.5. The result is not clamped.
float StoryCast::mouthOf(int level) { return (static_cast<float>(level) + kLevelOffset) / kLevelRange; }

void StoryCast::lipSync(int voicePlaybackId) {
  Live2DSprite* sprite = model(speaker_);
  // With no voice id the mouth stays as it was; it is closed below only when there is an id but
  // playback is not running.
  if (voicePlaybackId == 0 || !sprite) return;
  sprite->setMouthY(CRIUtil::getAudioState() == kPlaying ? mouthOf(CRIUtil::getAudioLevel()) : 0);
}

void StoryCast::parkAll() {
  for (const auto& [name, sprite] : models_) {
    sprite->setL2DPosition(kOffScreen, 0);
    sprite->setMouthY(0);
    sprite->setLocalZOrder(kBackZ);
  }
  speaker_.clear();
}

// Unlike placeLine, passes motion and emotion on unchanged and uses no vertical offset. A name
// without a model leaves the whole cast parked with no speaker.
void StoryCast::showAlone(const std::string& name, int motion, int emotion) {
  parkAll();
  Live2DSprite* sprite = model(name);
  if (!sprite) return;
  sprite->setL2DPosition(Live2DSprite::CENTER, 0);
  sprite->startMotion(motion);
  sprite->startEmotion(emotion);
  sprite->setLocalZOrder(kFrontZ);
  speaker_ = name;
}

Live2DSprite* StoryCast::model(const std::string& name) const {
  const auto found = models_.find(name);
  return found == models_.end() ? nullptr : found->second;
}
