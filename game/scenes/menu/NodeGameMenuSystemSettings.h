// NodeGameMenuSystemSettings: the menu's system settings. It edits a working copy of the
// three volumes used outside lives, the local notifications and the story text speed; OK
// writes them to the settings store and their user-state mirrors, Back and Cancel drop
// them. Sends the menu "backToTopFromSystemSettings" once it has slid out.
#pragma once

#include <array>

#include "framework/BaseNode.h"

class NodeCommonSlider;

class NodeGameMenuSystemSettings : public BaseNode {
 public:
  static NodeGameMenuSystemSettings* createWithParent(Base* scene);
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void saveSettings();
  void onBack(engine::Ref* sender);
  void onCancel(engine::Ref* sender);
  void onOk(engine::Ref* sender);
  void onMenu(engine::Ref* sender);
  void onNotify(engine::Ref* sender);
  void onSpeed(engine::Ref* sender);

  float userVolumeBgm = 0;
  float userVolumeSe = 0;
  float userVolumeVoice = 0;
  bool isLocalNotificationDisable = false;
  int storyMessageSpeed = 0;

  std::array<NodeCommonSlider*, 3> volumeSliders{};  // music, effects, voices
  engine::Node* notifyLine = nullptr;
  engine::Node* speedLine = nullptr;

 private:
  void setUpUi();
  void showChoices();
  void leave();
};
