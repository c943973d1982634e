// ScreenLink: what the server client and the server-information check ask of a screen,
// answered by a Base layer. The running link looks the screen up at every call (the
// incoming one while a transition runs), so a completion never reaches a screen that has
// gone; a screen's own link answers for that screen only.
#pragma once

#include <functional>

#include "net/SceneLink.h"

class Base;

class ScreenLink : public SceneLink {
 public:
  explicit ScreenLink(std::function<Base*()> find) : find_(std::move(find)) {}
  ~ScreenLink() override;

  // The link of whatever screen is running; the one to give the server client.
  static ScreenLink& running();

  void eventFromView(const std::string& name) override;
  void eventToProfilePopup(const std::string& name) override;
  void normalRankingEvent(const std::string& name) override;
  void showLoading() override;
  void closeLoading(bool quietly) override;
  void showDownloading(bool withIntroduction) override;
  void showAlertPopup(int kind, const std::string& detail, std::function<void()> retry) override;
  void showStorageFullPopup(std::function<void()> retry) override;
  void showPopup(const FieldMap& params) override;
  void showUserPinCodePop() override;
  void checkServerInfo() override;
  void advanceResourceChain() override;
  void checkAfterDownloadTask() override;
  void runLater(float seconds, std::function<void()> step) override;

 private:
  std::function<Base*()> find_;
  unsigned nextLaterKey_ = 0;
};
