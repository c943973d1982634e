// GameStoryScene: the story player, pushed over the running scene (Manager::pushScene). It
// plays the script of the stage that DataUser's story selection names: a background, up to
// three characters, a balloon typed out letter by letter, the voice line with lip sync and
// the music, one line per tap. Name-input lines (during the tutorial) and movie lines break
// the flow. Leaving, by the last tap or the skip button, pops it and tells the scene below
// "onEndStory". The stage is marked read when the story starts.
#pragma once

#include <memory>
#include <string>

#include "engine/EditBox.h"
#include "framework/Base.h"
#include "scenes/story/StoryStage.h"
#include "widgets/story/StoryScript.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
class Event;
}
class StoryBalloon;
class StoryCast;

class GameStoryScene : public Base, public engine::EditBoxDelegate {
 public:
  enum LineState { kWaitingFirstLine = 0, kTyping = 1, kWaitingTap = 2, kLeaving = 3 };
  static constexpr int kStartFrames = 30;
  static constexpr int kModelLayerZ = 1;
  static constexpr int kSkipZ = 2;
  static constexpr int kOverlayZ = 4;
  static constexpr int kNameMaxLength = 10;

  static engine::Scene* createScene();
  GameStoryScene();
  ~GameStoryScene() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // The text field's callbacks: the OK button, not the keyboard, ends the name input.
  void editBoxEditingDidBegin(engine::EditBox*) override {}
  void editBoxEditingDidEnd(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
  void editBoxReturn(engine::EditBox*) override {}

  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void menu1Callback(engine::Ref* sender);
  void onNameEdit(engine::Ref* sender);

  const StoryScript& script() const { return script_; }
  StoryCast& cast() const { return *cast_; }
  StoryBalloon& balloon() const { return *balloon_; }
  int lineIndex = 0;
  int lineState = kWaitingFirstLine;
  int startCountdown = kStartFrames;
  int voicePlaybackId = 0;
  std::string currentBg;
  bool isMovie = false;
  engine::Node* skipButton = nullptr;
  engine::Node* nameInputLayer = nullptr;
  engine::Node* moviePanel = nullptr;
  engine::EditBox* nameField = nullptr;
  engine::Sprite* background = nullptr;

 private:
  void initialize();
  void initValues();
  void setUpUi();
  void addSkipButton();
  void setUpDetail();
  void showBackground(const std::string& name);
  void showBalloon(const StoryLine& line, int occupiedSlots);
  void playLine(const StoryLine& line);
  void showInputName();
  void showMovie();
  void nextLine();
  void exit();

  StoryStage stage_;
  std::string resourceName_;
  StoryScript script_;
  std::unique_ptr<StoryCast> cast_;
  std::unique_ptr<StoryBalloon> balloon_;
  engine::Sprite* backdrop_ = nullptr;
  bool isBackdropShown_ = false;
  bool isEntered_ = false;
  bool isInitialized_ = false;
  std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
};
