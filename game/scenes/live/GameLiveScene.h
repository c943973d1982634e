// GameLiveScene: the rhythm-play screen (scene 20). It hosts the running live (LiveSession):
// feeds it the frames, the multi-touch input and the events of the screen's bus, and answers
// it with the live screen, the general popup, scene changes and the server's result posts.
#pragma once

#include <array>
#include <memory>

#include "engine/EventDispatcher.h"
#include "framework/Base.h"
#include "scenes/live/LiveScreen.h"
#include "scenes/live/LiveSkillEffects.h"
#include "scenes/live/LiveSession.h"

class GameLiveScene : public Base, public LiveSessionHost {
 public:
  static engine::Scene* createScene();
  GameLiveScene();
  ~GameLiveScene() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  LiveSession* session() { return session_.get(); }
  const LiveScreen* screen() const { return screen_.get(); }
  // The party's life, parameters, luck and the song's level factor; the members' skills.
  static LiveParty initPartyData(const FieldMap& partyRow);
  static std::vector<LiveSkillCard> skillCardsOf(const FieldMap& partyRow);

  // LiveSessionHost
  LiveNoteView& noteView() override { return *screen_; }
  LiveSkillView& skillView() override { return *skillEffects_; }
  void showPopup(const FieldMap& params) override { Base::showPopup(params); }
  void gotoScene(int sceneId) override;
  void runCover(bool fadeIn, std::function<void()> done) override { screen_->runCover(fadeIn, std::move(done)); }
  void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) override;
  void runEndAnimation(int state, std::function<void()> done) override;
  void sendPost(const std::string& operation, const FieldMap& params) override;
  void showToBuyPopup() override;
  void showStorageFull(std::function<void()> retry) override;
  void showResultWait() override { Base::showLoading(); }
  void closeResultWait() override { Base::closeLoading(); }
  void touchSound() override { screen_->playStickSound(); }
  void updateLabels() override;
  void pauseButtonEffect() override { btnEffect(screen_->pauseButton()); }

 private:
  static int tutorialShift();
  static float musicKeisuOf(int songLevel);
  static std::array<LiveLanes::Card, LiveLanes::kLanes> laneCards(const FieldMap& partyRow);
  std::array<engine::Vec2, LiveLanes::kLanes> laneButtons() const;
  LiveScreen::Setup screenSetup(const FieldMap& partyRow, int leaderGirlNo) const;
  void setListener();

  std::unique_ptr<LiveSession> session_;
  std::unique_ptr<LiveScreen> screen_;
  std::unique_ptr<LiveSkillEffects> skillEffects_;
  std::shared_ptr<engine::EventListener> listener_;
};
