// LoginScene: the day's login bonus. A girl of the day greets the player with her voice and
// moving mouth, then the bonus board drops and stamps today's consecutive-login reward and,
// on a total-login day, that reward too. A tap after the last stamp reports the login and
// leaves for the login event or home. The board's parts are in login_board.cpp.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Base.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Sprite;
}  // namespace engine
class Live2DSprite;

class LoginScene : public Base {
 public:
  static constexpr int kVoiceNotStarted = 0;
  static constexpr int kGreeting = 1;
  static constexpr int kGirlVoice = 2;
  static constexpr int kBoardShown = 3;
  static constexpr int kBeforeBoard = 0;
  static constexpr int kBoardAnimating = 10;
  static constexpr int kStampsDone = 999;
  static constexpr float kSkipDuration = 0.0000001f;

  static engine::Scene* createScene();
  ~LoginScene() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void setUpUi();
  void setUpUi2();
  void setUpUiLater();
  void loadL2dModel(const std::string& name);
  void showLoginBonus();
  void showContinueBonusAnimation();
  void showLoginBonusAnimation();
  void onSkip(engine::Ref* sender);
  void setListener();

  static int getEmId(int girl);
  static int getMotionId(int girl);
  static int getBgId(int girl);
  // A reward's name and its count text, as the board writes them.
  static std::pair<std::string, std::string> rewardText(int type, int id, int count);

  int frameCounter = 0;
  int voicePhase = kVoiceNotStarted;
  int bonusState = kBeforeBoard;
  bool isLoginBonusToday = false;
  int dailyCharaId = 0;
  int voicePlaybackId = -1;
  engine::Sprite* backgroundSprite = nullptr;
  engine::Sprite* loginBackgroundSprite = nullptr;
  engine::Sprite* charaBackgroundSprite = nullptr;
  engine::Sprite* wideBackgroundSprite = nullptr;
  bool isWideBackgroundSet = false;
  std::string modelName;
  std::map<std::string, Live2DSprite*> models;
  std::vector<std::string> modelNames;
  engine::LayerColor* dimLayer = nullptr;
  engine::Node* bonusBoard = nullptr;
  engine::Node* continueStamp = nullptr;
  engine::Node* loginStamp = nullptr;
  engine::LayerColor* modelLayer = nullptr;
  bool isSkipped = false;
  float skipDuration = kSkipDuration;

 private:
  void chooseGirlOfTheDay();
  void stepGreeting();
  void stepGirlVoice();
  void startGirlVoice();
  float boardTime(float seconds) const { return isSkipped ? skipDuration : seconds; }
  void addTextLine(float y, float centreX, const std::vector<std::pair<std::string, const char*>>& parts);
  void addCalendar(int continueDay);
  void addTotalLoginReward(const FieldMap& result);
  engine::Node* rewardIcon(int type, int id);
  engine::Node* prepareStamp(engine::Node* icon);
  void stamp(engine::Node* mark, std::function<void()> next);
  void reportLogin();

  engine::Node* skipButton_ = nullptr;
  std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
};
