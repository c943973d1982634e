// What the server client asks of the running screen: its event bus, the loading and download
// indicators, the popups and the resource-chain steps. The running scene's Base layer answers
// them; tests install a recording one.
#pragma once

#include <functional>
#include <string>

#include "core/Variant.h"

class SceneLink {
 public:
  // Popup kinds of the communication-error alert.
  static constexpr int kAlertTransport = 28;
  static constexpr int kAlertStatus = 29;

  // The link of whatever screen runs: the server client's default, installed by the layer of
  // the screens; null until then.
  static SceneLink* running();
  static void installRunning(SceneLink* link);

  virtual ~SceneLink() = default;
  virtual void eventFromView(const std::string& name) = 0;
  // The same event to the panel of the screen's open profile popup; nothing when none is open.
  virtual void eventToProfilePopup(const std::string&) {}
  // A page of a song's ranking has arrived (its completion's name).
  virtual void normalRankingEvent(const std::string&) {}
  virtual void showLoading() = 0;
  // quietly: without the finished voice line of the download indicator.
  virtual void closeLoading(bool quietly) = 0;
  virtual void showDownloading(bool withIntroduction) = 0;
  // kind 28 or 29; detail is the status shown in parentheses (kind 29); retry repeats the request.
  virtual void showAlertPopup(int kind, const std::string& detail, std::function<void()> retry) = 0;
  // The device could not store what came (a full disk); retry runs at the alert's button.
  virtual void showStorageFullPopup(std::function<void()> retry) = 0;
  virtual void showPopup(const FieldMap& params) = 0;
  // The user id and PIN popup, with the PIN the client keeps; a link without screens has none.
  virtual void showUserPinCodePop() {}
  virtual void checkServerInfo() = 0;
  // One package of the chain is in place: the next step of the chain.
  virtual void advanceResourceChain() = 0;
  virtual void checkAfterDownloadTask() = 0;
  // Runs the step later on the main thread, outside the current callback (0: next frame).
  virtual void runLater(float seconds, std::function<void()> step) = 0;
};
