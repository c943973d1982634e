/*
 * Loads a character model from its settings and animates and draws it as a node. Time and drawing
 * are split: update only advances clockMs_, while each draw has updateModel apply motion,
 * expression, blink, mouth, pose and physics at that clock, then sends the resulting parts to the
 * renderer. The model may be absent, in which case placing is only remembered and drawing does
 * nothing. Motions and expressions are chosen by their index among the files that loaded, not by
 * their place in the settings.
 */
#include "widgets/Live2DSprite.h"

#include <algorithm>
#include <array>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "model/ALive2DModel.h"
#include "model/EyeBlinkMotion.h"
#include "model/Live2DMotion.h"
#include "model/MotionQueueManager.h"
#include "model/framework/L2DExpressionMotion.h"
#include "model/framework/L2DPhysics.h"
#include "model/framework/L2DPose.h"

namespace {

constexpr float modelScale = 0.925f;
constexpr float topOffset = 1.1f;
constexpr float normalCentreShift = 0.07499999f;
constexpr float wideReferenceWidth = 1136.0f;
constexpr double wideCentreShift = 0.025;
constexpr float offScreenX = -100000000.0f;

// The two values are not alike: normal goes into the matrix with one fixed shift, while wide is
// first moved left by a term that grows with the canvas width.
struct ScreenX {
  float normal;
  float wide;
};

ScreenX screenX(int position) {
  switch (position) {
    case Live2DSprite::LEFT:
      return {-1.1f, -0.5f};
    case Live2DSprite::RIGHT:
      return {0.1f, 0.5f};
    case Live2DSprite::INNER_LEFT:
      return {-0.9f, -0.33f};
    case Live2DSprite::INNER_RIGHT:
      return {-0.1f, 0.33f};
    case Live2DSprite::OUT_OF_SCREEN:
      return {offScreenX, offScreenX};
    default:
      // CENTER and any unknown position.
      return {-0.5f, 0.0f};
  }
}

std::vector<std::string> textList(const FieldMap& settings, const std::string& key) {
  std::vector<std::string> out;
  for (const Variant& v : fieldOf(settings, key).asList()) out.push_back(v.asString());
  return out;
}

bool exists(const std::string& path) {
  return !path.empty() && !engine::FileUtils::getInstance().fullPathForFilename(path).empty();
}

std::optional<std::string> readFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return engine::FileUtils::getInstance().getStringFromFile(path);
}

}  // namespace

Live2DSprite::Live2DSprite() = default;

// Defined here, where the model classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
Live2DSprite::~Live2DSprite() = default;

Live2DSprite* Live2DSprite::createDrawNode(const FieldMap& settings) {
  auto* sprite = engine::makeAutoreleased<Live2DSprite>();
  return sprite->initWithSettings(settings) ? sprite : nullptr;
}

// The order matters: textures are bound to the model, so it loads first, and startMotionPath needs
// both the loaded motions and the motion manager. The managers and eyeBlink_ are made even without
// files, as updateModel uses them unchecked.
bool Live2DSprite::initWithSettings(const FieldMap& settings) {
  settings_ = settings;
  model_.reset();
  loadModelFiles();
  loadTextures();
  setL2DPosition(CENTER, 0);
  if (model_) model_->setPremultipliedAlpha(true);
  eyeBlink_ = std::make_unique<live2d::EyeBlinkMotion>();
  loadMotions();
  loadExpressions();
  motionManager_ = std::make_unique<live2d::MotionQueueManager>();
  const auto motionList = textList(settings_, "motions");
  // Taken from the settings, so it may name a motion that failed to load; startMotionPath then
  // starts nothing.
  defaultMotion_ = motionList.empty() ? std::string() : motionList.front();
  startMotionPath(defaultMotion_);
  expressionManager_ = std::make_unique<live2d::MotionQueueManager>();
  const auto emotionList = textList(settings_, "emotions");
  if (!emotionList.empty() && expressions_.count(emotionList.front())) {
    expressionManager_->startMotion(expressions_[emotionList.front()].get(), false);
  }
  eyeBlinkOn_ = true;
  lipSyncOn = true;
  mouthSyncRate_ = 1;
  mouthY_ = 0;
  storyEmotions_ = DataMaster::getInstance()->getStoryEmotions();
  scheduleUpdate();
  return true;
}

void Live2DSprite::loadModelFiles() {
  if (const auto pose = readFile(fieldOf(settings_, "pose").asString()))
    pose_ = live2d::framework::L2DPose::load(*pose);
  if (const auto physics = readFile(fieldOf(settings_, "physics").asString())) {
    physics_ = live2d::framework::L2DPhysics::load(*physics);
  }
  loadModel();
}

void Live2DSprite::loadModel() {
  const std::string moc = fieldOf(settings_, "moc").asString();
  // model_ takes ownership of the result. Both callers empty model_ beforehand, so the test below
  // sees this load and not an older model.
  if (const auto bytes = readFile(moc)) model_.reset(live2d::Live2DModelOpenGL::loadModel(*bytes));
  if (!model_) engine::logWarning("Live2DSprite: no model from %s", moc.c_str());
}

void Live2DSprite::loadTextures() {
  const auto paths = textList(settings_, "textures");
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!exists(paths[i])) continue;
    texturePaths_.push_back(paths[i]);
    textures_.emplace_back(engine::TextureCache::getInstance().addImage(paths[i]));
    // Ties the model's texture number to a slot in textures_, which has no gaps. If the second of
    // three files is missing, the third is number 2 in slot 1, and number 1 is never bound.
    if (model_) model_->setTexture(static_cast<int>(i), static_cast<int>(texturePaths_.size() - 1));
  }
}

void Live2DSprite::loadMotions() {
  for (const std::string& path : textList(settings_, "motions")) {
    const auto bytes = readFile(path);
    std::unique_ptr<live2d::Live2DMotion> motion(bytes ? live2d::Live2DMotion::loadMotion(*bytes) : nullptr);
    if (!motion) {
      engine::logWarning("Live2DSprite: no motion from %s", path.c_str());
      continue;
    }
    motion->setFadeIn(motionFadeMs);
    motion->setFadeOut(motionFadeMs);
    // The same test as the pattern ".*idle.*" on a one-line path.
    motion->setLoop(path.find("idle") != std::string::npos);
    motions_[path] = std::move(motion);
    // Only loaded motions get an index: when the second of three fails, index 1 is the third.
    motionPaths_.push_back(path);
  }
}

void Live2DSprite::loadExpressions() {
  std::vector<std::string> found;
  for (const std::string& path : textList(settings_, "emotions")) {
    if (exists(path)) {
      found.push_back(path);
    } else {
      engine::log("NOT FOUND!!! EXP FILE  %s", path.c_str());
    }
  }
  for (const std::string& path : found) {
    const auto bytes = readFile(path);
    std::unique_ptr<live2d::framework::L2DExpressionMotion> expression(
        bytes ? live2d::framework::L2DExpressionMotion::loadJson(*bytes) : nullptr);
    if (!expression) {
      engine::logWarning("Live2DSprite: no expression from %s", path.c_str());
      continue;
    }
    expressions_[path] = std::move(expression);
    expressionPaths_.push_back(path);
  }
}

void Live2DSprite::startMotionPath(const std::string& path) {
  const auto it = motions_.find(path);
  // The manager gets a bare pointer while motions_ keeps ownership, so an entry must not be erased
  // while it may be playing.
  if (it != motions_.end()) motionManager_->startMotion(it->second.get(), false);
}

void Live2DSprite::startMotion(int index) {
  // std::clamp needs its upper bound no lower than 0. With three motions, index 7 plays 2 and -1
  // plays 0.
  if (motionPaths_.empty()) return;
  currentMotion_ = std::clamp(index, 0, static_cast<int>(motionPaths_.size()) - 1);
  startMotionPath(motionPaths_[currentMotion_]);
}

void Live2DSprite::startEmotion(int index) {
  if (expressionPaths_.empty()) return;
  currentExpression_ = std::clamp(index, 0, static_cast<int>(expressionPaths_.size()) - 1);
  expressionManager_->startMotion(expressions_[expressionPaths_[currentExpression_]].get(), false);
  // Without a row for this expression the blink and mouth settings stay as they were.
  if (static_cast<size_t>(currentExpression_) >= storyEmotions_.size()) return;
  const FieldMap& row = storyEmotions_[currentExpression_];
  eyeBlinkOn_ = fieldOf(row, "TO_EYE_BLINK").asInt() == 1;
  if (eyeBlinkOn_) {
    eyeBlink_->setInterval(eyeBlinkIntervalMs);
    // Uses the same clock that updateModel passes to setParam, so the two times can be compared.
    eyeBlink_->scheduleNextBlink(static_cast<int64_t>(clockMs_));
  }
  mouthSyncRate_ = fieldOf(row, "MOUTH_SYNC_RATE").asInt();
}

void Live2DSprite::startMotion(const std::string& path) {
  const auto found = std::find(motionPaths_.begin(), motionPaths_.end(), path);
  if (found != motionPaths_.end()) startMotion(static_cast<int>(found - motionPaths_.begin()));
}

void Live2DSprite::startEmotion(const std::string& path) {
  const auto found = std::find(expressionPaths_.begin(), expressionPaths_.end(), path);
  if (found != expressionPaths_.end()) startEmotion(static_cast<int>(found - expressionPaths_.begin()));
}

void Live2DSprite::setDark(bool dark) { textureColor_ = dark ? darkTextureColor : 1.0f; }

// Motions, expressions, pose, physics and both managers are kept, so playback goes on with the new
// model. An earlier place is lost, and the caller has to set it again.
void Live2DSprite::reload() {
  model_.reset();
  texturePaths_.clear();
  // Emptied together with texturePaths_, whose size gives loadTextures the slot numbers.
  textures_.clear();
  loadModel();
  loadTextures();
  setL2DPosition(CENTER, 0);
  if (model_) model_->setPremultipliedAlpha(true);
}

void Live2DSprite::setL2DPosition(int position, float y) {
  place_ = position;
  placeY_ = y;
  if (!model_) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float w = win.width;
  const float h = win.height;
  const float c = model_->getCanvasWidth();
  const ScreenX x0 = screenX(position);
  float matrix[16] = {};
  if (DataUser::getInstance()->isWideScreen == 1) {
    // Shrinks the scale as the window widens, so the model keeps its width: at 1136 k is 0.925 and
    // at 1420 it is 0.74, and k / 2 * w is 525.4 both times.
    const float k = modelScale * wideReferenceWidth / w;
    matrix[0] = k / c;
    matrix[5] = -k * (w / h) / c;
    matrix[12] = static_cast<float>(x0.wide - (c * k * 0.5f) / w - wideCentreShift);
  } else {
    matrix[0] = modelScale / c;
    // The minus turns the canvas's downward y upward, and w / h makes a canvas unit equally long
    // both ways on screen.
    matrix[5] = -modelScale * (w / h) / c;
    matrix[12] = x0.normal + normalCentreShift;
  }
  // The window is 2 high in this space, so a y of 100 raises the model by 50 units. 1.1 puts the
  // canvas top just above the window's top edge at 1.
  matrix[13] = y / h + topOffset;
  matrix[10] = 1;
  matrix[15] = 1;
  model_->setMatrix(matrix);
}

// Seconds become milliseconds. The model itself is not touched until the next draw.
void Live2DSprite::update(float dt) { clockMs_ += dt * 1000.0; }

// Needs a model, which onDraw checks. Only the motion's result is saved: expression, blink, mouth
// and physics are laid over it afterwards, and loadParam drops them on the next draw, so they
// don't pile up from frame to frame.
void Live2DSprite::updateModel() {
  const auto now = static_cast<int64_t>(clockMs_);
  model_->loadParam();
  motionManager_->updateParam(*model_, now);
  model_->saveParam();
  expressionManager_->updateParam(*model_, now);
  if (eyeBlinkOn_) eyeBlink_->setParam(*model_, now);
  // A motion that doesn't loop falls back to the default one; currentMotion_ still tells the last
  // one asked for.
  if (motionManager_->isFinished()) startMotionPath(defaultMotion_);
  // An opening of 0.4 at rate 2 gives 0.8, and 0.6 is capped at 1. At full weight this replaces
  // the motion's own mouth value, so 0 holds the mouth shut.
  if (lipSyncOn) model_->setParamFloat(mouthOpenParam, std::min(1.0f, mouthY_ * mouthSyncRate_), 1.0f);
  if (pose_) pose_->updateParam(*model_);
  if (physics_) physics_->updateParam(*model_, now);
  // Comes last, so that the parts drawn by onDraw reflect every parameter set above.
  model_->update();
}

void Live2DSprite::onDraw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  if (!model_) return;
  updateModel();
  // The model's matrix maps its canvas to the window's -1..1 square; the window is in design units.
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::AffineTransform toWindow{win.width / 2, 0, 0, win.height / 2, win.width / 2, win.height / 2};
  const engine::AffineTransform toWorld = nodeToWorld.concat(toWindow).concat(model_->getMatrix2D());
  for (const live2d::PlacedPart& part : model_->placedParts()) {
    const int texture = model_->getTexture(part.texture);
    // Skips parts whose texture was not loaded and parts that would not be seen.
    if (texture < 0 || static_cast<size_t>(texture) >= textures_.size() || part.opacity <= 0) continue;
    const engine::Texture2D& picture = *textures_[static_cast<size_t>(texture)];
    const engine::Size pixels = picture.getContentSize();
    // Part rectangles are in 0..1 of the texture; the renderer takes texture pixels.
    const engine::Rect source(part.textureRect.origin.x * pixels.width, part.textureRect.origin.y * pixels.height,
                              part.textureRect.size.width * pixels.width, part.textureRect.size.height * pixels.height);
    const engine::Color3B& tint = getDisplayedColor();
    // Dimming scales the colour channels only, so 255 becomes 178 when dark and the alpha stays as
    // it was.
    const auto shade = [this](uint8_t channel) { return static_cast<uint8_t>(channel * textureColor_); };
    const engine::Color4B color{shade(tint.r), shade(tint.g), shade(tint.b),
                                static_cast<uint8_t>(part.opacity * getDisplayedOpacity())};
    // Parts are laid out y down on the model's canvas: the picture is flipped to stand upright.
    renderer.drawTexture(toWorld.concat(part.transform), picture, source,
                         engine::Rect(0, 0, part.size.width, part.size.height), color, false, true);
  }
}

void Live2DSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) {
  onDraw(renderer, nodeToWorld);
}
