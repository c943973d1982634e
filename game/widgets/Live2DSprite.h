// Live2DSprite: an engine node that draws one character model with its motions (the first
// one looping as the idle), expressions, pose, physics, eye blink and lip sync, built from
// the settings map of a model's files.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace live2d {
class EyeBlinkMotion;
class Live2DModelOpenGL;
class Live2DMotion;
class MotionQueueManager;
namespace framework {
class L2DExpressionMotion;
class L2DPhysics;
class L2DPose;
}  // namespace framework
}  // namespace live2d

namespace engine {
class Texture2D;
}

class Live2DSprite : public engine::Node {
 public:
  enum L2DPostion { CENTER = 0, LEFT = 1, RIGHT = 2, INNER_LEFT = 3, INNER_RIGHT = 4, OUT_OF_SCREEN = 99 };

  static constexpr const char* mouthOpenParam = "PARAM_MOUTH_OPEN_Y";
  static constexpr int motionFadeMs = 1000;
  static constexpr int eyeBlinkIntervalMs = 5000;
  static constexpr float darkTextureColor = 0.7f;

  // Null only when the node itself cannot be made; missing files leave parts of the model out.
  static Live2DSprite* createDrawNode(const FieldMap& settings);

  void setL2DPosition(int position, float y);
  void startMotion(int index);
  void startEmotion(int index);
  // The motion or expression of that file path; a path not loaded starts nothing.
  void startMotion(const std::string& path);
  void startEmotion(const std::string& path);
  // Dims every texture (the colour 0.7) or restores it.
  void setDark(bool dark);
  // After the GL context was lost: the model and its textures anew, placed at the centre.
  void reload();
  void setMouthY(float opening) { mouthY_ = opening; }

  // Advances the model one frame at the node's clock and draws it.
  void onDraw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld);
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;
  void update(float dt) override;

  live2d::Live2DModelOpenGL* getModel() const { return model_.get(); }
  const std::vector<std::string>& getTexturePaths() const { return texturePaths_; }
  size_t getMotionCount() const { return motionPaths_.size(); }
  size_t getEmotionCount() const { return expressionPaths_.size(); }
  int getCurrentMotion() const { return currentMotion_; }
  int getCurrentEmotion() const { return currentExpression_; }
  bool isEyeBlinkOn() const { return eyeBlinkOn_; }
  int getMouthSyncRate() const { return mouthSyncRate_; }
  // The place and offset last asked for, also while the model's files are missing.
  int getL2DPosition() const { return place_; }
  float getL2DOffsetY() const { return placeY_; }
  float getMouthY() const { return mouthY_; }

  // While on, every draw opens the mouth by the opening given through setMouthY.
  bool lipSyncOn = true;

  Live2DSprite();
  ~Live2DSprite() override;

 private:
  bool initWithSettings(const FieldMap& settings);
  void loadModelFiles();
  void loadModel();
  void loadTextures();
  void loadMotions();
  void loadExpressions();
  void startMotionPath(const std::string& path);
  void updateModel();

  FieldMap settings_;
  std::unique_ptr<live2d::Live2DModelOpenGL> model_;
  std::vector<std::string> texturePaths_;
  std::vector<engine::RefPtr<engine::Texture2D>> textures_;
  std::unique_ptr<live2d::framework::L2DPose> pose_;
  std::unique_ptr<live2d::framework::L2DPhysics> physics_;
  std::unique_ptr<live2d::EyeBlinkMotion> eyeBlink_;
  std::map<std::string, std::unique_ptr<live2d::Live2DMotion>> motions_;
  std::vector<std::string> motionPaths_;
  std::string defaultMotion_;
  std::map<std::string, std::unique_ptr<live2d::framework::L2DExpressionMotion>> expressions_;
  std::vector<std::string> expressionPaths_;
  // Declared after the motions they point into, so they go first.
  std::unique_ptr<live2d::MotionQueueManager> motionManager_;
  std::unique_ptr<live2d::MotionQueueManager> expressionManager_;
  FieldMapList storyEmotions_;
  int currentMotion_ = 0;
  int currentExpression_ = 0;
  bool eyeBlinkOn_ = true;
  int mouthSyncRate_ = 1;
  float mouthY_ = 0;
  float textureColor_ = 1;
  int place_ = CENTER;
  float placeY_ = 0;
  double clockMs_ = 0;
};
