// DebugStoryScene: the development viewer of the story models, pushed over the running scene
// (Manager::pushScene(900)). Pick a model, a motion and an expression from three lists and
// the model plays them in the middle of the screen, its mouth moving with a test voice line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Base.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Touch;
}
class StoryCast;

class DebugStoryScene : public Base {
 public:
  enum State { kWaiting = 0, kSetUp = 1, kReady = 2, kLeaving = 3 };
  static constexpr int kStartFrames = 30;
  static constexpr int kStatusTag = 301;
  static constexpr int kButtonLabelTag = 99;
  static constexpr const char* kVoiceSheet = "personal_1_1";
  static constexpr const char* kVoiceCue = "personal_1_1_5";

  static engine::Scene* createScene();
  DebugStoryScene();
  ~DebugStoryScene() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onChangeChara(engine::Ref* sender);
  void onChangeMotion(engine::Ref* sender);
  void onChangeEmotion(engine::Ref* sender);
  void onLipSync(engine::Ref* sender);
  void exit();

  // The models of the list DataUser::debugStoryMode names.
  static std::vector<std::string> modelNames(int mode);
  static const std::vector<std::string>& motionLabels();
  static const std::vector<std::string>& emotionLabels();

  StoryCast& cast() const { return *cast_; }
  std::vector<std::string> models;
  int modelIndex = 0;
  int motionIndex = 0;
  int emotionIndex = 0;
  bool isLipSyncOn = true;
  int voicePlaybackId = 0;
  int state = kWaiting;
  int startCountdown = kStartFrames;
  int scriptLines = 0;
  engine::Label* statusLabel = nullptr;
  engine::Node* backdrop = nullptr;

 private:
  void initValues();
  void setUpUi();
  void setUpDetail();
  engine::Node* column(float x, float height, float pitch, const std::vector<std::string>& labels,
                       std::function<void(engine::Ref*)> onTap);
  void lipSync();

  std::unique_ptr<StoryCast> cast_;
  std::shared_ptr<engine::EventListenerTouchOneByOne> listener_;
  bool isEntered_ = false;
};
