// SplashScene: the first screen of every start. It writes the first-run settings, makes the
// download folder, shows one splash picture while the news page loads out of sight, and then
// goes on to the title (or its movie).
#pragma once

#include <string>

#include "framework/Base.h"

namespace engine {
class EditBox;
class WebView;
}  // namespace engine

class SplashScene : public Base {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void initValues();
  void eventFromView(std::string name, engine::Ref* sender) override;

  engine::EditBox* dummyEditBox = nullptr;
  engine::WebView* newsWebView = nullptr;
  bool isPictureDone = false;
  bool isRequestDone = false;

 private:
  void showPicture();
  void addOffScreenViews();
  void onPictureDone();
  void goOn();
};
