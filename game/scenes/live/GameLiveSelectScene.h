// GameLiveSelectScene: the live select, host of the three panels through which a player
// prepares a live, one after the other: the music select, the guest selection and the unit
// selection. It routes their events (on to the next panel, back to the previous one, on to
// the live), hands server completions to the panel that waits for them and plays a sample of
// the song the music select shows. It builds itself once the server check has passed.
#pragma once

#include <string>

#include "framework/Base.h"
#include "widgets/SampleSong.h"

class NodeGameLiveMusicSelect;
class NodeGameLiveGuestSelect;
class NodeGameLiveUnitSelect;

class GameLiveSelectScene : public Base {
 public:
  static constexpr int kSampleDelayFrames = 15;
  static constexpr int kNoSampleRequest = 9999;

  static engine::Scene* createScene();
  GameLiveSelectScene();
  void onEnter() override;
  void update(float dt) override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void playSampleMusic();
  void stopSampleMusic();

  samplesong::Player sample;
  engine::Node* backgroundAnim = nullptr;
  NodeGameLiveMusicSelect* musicSelectPanel = nullptr;
  NodeGameLiveGuestSelect* guestSelectPanel = nullptr;
  NodeGameLiveUnitSelect* unitSelectPanel = nullptr;
  bool isSampleEnabled = false;
  int sampleCountdown = kNoSampleRequest;

 private:
  void initValues();
  void setUpUi();
  void searchBestFriends(engine::Ref* sender);
  bool isChecking_ = false;
};
