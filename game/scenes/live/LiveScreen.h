// LiveScreen: what the player sees and hears of a live: the song's darkened picture, the
// read-outs (LiveHud), the lane buttons with their particles (LiveLanes), the note layer with
// the notes, tails and trail pieces the checks show and move, the hit effects, the judgement
// text, the pause button, the overlays (LiveOverlays) and, in a PvP live, the other members'
// rows (LivePvpRows). It builds on the scene's layer and
// plays the judgement and touch sounds.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "scenes/live/LiveHud.h"
#include "scenes/live/LiveLanes.h"
#include "scenes/live/LiveNoteView.h"
#include "scenes/live/LiveOverlays.h"
#include "scenes/live/LivePvpRows.h"

class LiveScreen : public LiveNoteView {
 public:
  static constexpr int kCoverTag = LiveOverlays::kCoverTag;
  static constexpr int kOverlayTag = LiveOverlays::kOverlayTag;
  static constexpr int kFullComboTag = LiveOverlays::kFullComboTag;
  static constexpr int kJudgeShowFrames = 30;

  struct Setup {
    LiveOverlays::Song song;
    std::string background;  // under "image/bg/"
    int design = 1;          // note icon design (1-based)
    int musicType = 1;       // 1 cute, 2 cool, 3 fine
    bool soundEffects = true;
    bool effects = true;
    bool pvp = false;
    FieldMapList pvpMembers;  // the room's rows, for the other members' rows of a PvP live
    std::string ownUserId;
    int stickSound = 0;
    LiveHud::Layout hud;
    LiveLanes::Setup lanes;
  };

  LiveScreen(engine::Node* parent, engine::Size size, Setup setup);

  void runCover(bool fadeIn, std::function<void()> done) { overlays_.runCover(fadeIn, std::move(done)); }
  void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done) {
    overlays_.runStartAnimation(firstStart, std::move(reload), std::move(done));
  }
  void runEndAnimation(int state, std::function<void()> done) { overlays_.runEndAnimation(state, std::move(done)); }
  void removeOverlay() { overlays_.removeOverlay(); }
  void updateLabels(int score, int combo, int life, int maxLife) { hud_.updateLabels(score, combo, life, maxLife); }
  void showSkillIndicator(int indicator, bool shown) { hud_.showSkillIndicator(indicator, shown); }
  // The best rank the score reached (0 none, 1 C ... 4 S).
  int rank() const { return hud_.rank(); }
  // A PvP live's progress answer: the other members' combos.
  void showPvpCombos(const FieldMapList& rows) {
    if (pvpRows_) pvpRows_->showCombos(rows);
  }
  const LivePvpRows* pvpRows() const { return pvpRows_.get(); }
  // Counts down the judgement display in a play frame.
  void ageJudgement();
  void playStickSound();
  engine::Rect pauseRect() const { return pauseRect_; }
  engine::Node* pauseButton() const { return pauseButton_; }

  void showNote(const Panel& note) override;
  void showTail(const Panel& note) override;
  void showTap(const Panel& note, const Panel::PanelInfo& tap) override;
  void placeNote(const Panel& note, float progress) override;
  void placeTail(const Panel& note, float progress) override;
  void placeTap(const Panel::PanelInfo& tap, float progress) override;
  void removeNote(int tag) override;
  void hitEffect(int tag) override;
  void laneParticle(int lane, int judge) override { lanes_.tapBurst(lane, judge); }
  void holdParticle(int lane, bool on) override { lanes_.hold(lane, on); }
  void tapSound(int judge) override;
  void swipeSound() override;
  void judgementShown(int judge) override;
  void showTrail(const Panel& piece) override;
  void placeTrail(const Panel& piece, float progress) override;
  void removeTrail(const Panel& piece) override;

 private:
  // The song's picture behind everything, darkened; nothing when the file is missing.
  static engine::Node* addBackground(engine::Node* parent, engine::Size size, const std::string& background);
  void addPauseButton(engine::Vec2 at);
  engine::Node* noteSprite(const std::string& frame, int tag, engine::Node* layer);
  std::string frameOf(const Panel& note, bool tail) const;
  void place(engine::Node* sprite, engine::Vec2 position, float progress);

  engine::Node* parent_;
  engine::Size size_;
  Setup setup_;
  engine::Node* background_;
  LiveHud hud_;
  LiveLanes lanes_;
  engine::Node* noteLayer_ = nullptr;
  engine::Node* trailLayer_ = nullptr;
  std::array<engine::Node*, 5> judgeImages_{};
  LiveOverlays overlays_;
  std::unique_ptr<LivePvpRows> pvpRows_;
  engine::Rect pauseRect_;
  engine::Node* pauseButton_ = nullptr;
  int judgeShowFrames_ = 0;
  int perfectSoundStep_ = 0;
  int greatSoundStep_ = 0;
};
