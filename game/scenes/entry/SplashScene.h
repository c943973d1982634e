// SplashScene: the first screen of every start. It writes the first-run settings, makes the
// download folder, shows one splash picture and then goes on to the title (or its movie).
#pragma once

#include <string>

#include "framework/Base.h"

class SplashScene : public Base {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void initValues();
  void eventFromView(std::string name, engine::Ref* sender) override;

  bool isPictureDone = false;
  bool isRequestDone = false;

 private:
  void showPicture();
  void onPictureDone();
  void goOn();
};
