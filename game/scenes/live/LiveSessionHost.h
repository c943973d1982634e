// LiveSessionHost: what a running live asks of its screen and of the rest of the game. The
// live scene answers with its nodes, popups, scene changes and server posts; headless runs
// and tests answer with a recording host whose animations end at once.
#pragma once

#include <functional>
#include <string>

#include "core/Variant.h"
#include "scenes/live/LiveNoteView.h"
#include "scenes/live/LiveSkillView.h"

class LiveSessionHost {
 public:
  virtual ~LiveSessionHost() = default;
  virtual LiveNoteView& noteView() = 0;
  virtual LiveSkillView& skillView() {
    static LiveSkillView none;
    return none;
  }
  virtual void showPopup(const FieldMap& params) = 0;
  virtual void gotoScene(int sceneId) = 0;
  // The loading cover: fades in (0.5 s), or fades out (0.5 s), waits 0.1 s and goes.
  virtual void runCover(bool fadeIn, std::function<void()> done) = 0;
  // The title animation of the first start, or the countdown of a resume, which asks for the
  // sound to be reloaded 1.75 s after it begins.
  virtual void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) = 0;
  // The overlays of states 3 (failed), 4 (full combo) and 5 (clear).
  virtual void runEndAnimation(int state, std::function<void()> done) = 0;
  // One result post by its server operation name ("postScore" ...) with its parameters.
  virtual void sendPost(const std::string& operation, const FieldMap& params) = 0;
  // The jewel-shortage popup: "onToBuyNo" or, after a purchase, "onClosePurchasePopup".
  virtual void showToBuyPopup() = 0;
  // The device could not store the live's settlement; retry runs at the alert's button.
  virtual void showStorageFull(std::function<void()> retry) = 0;
  // The loading indicator while a PvP live waits for the other members' results.
  virtual void showResultWait() {}
  virtual void closeResultWait() {}
  virtual void touchSound() {}
  virtual void updateLabels() {}
  // The pause button's tap feedback.
  virtual void pauseButtonEffect() {}
  // A sound effect on the live's own effect player, or through the game's players where the
  // live's audio stops right after.
  virtual void playEffect(const std::string& cue, int priority);
  virtual void playGameEffect(const std::string& cue);
};
