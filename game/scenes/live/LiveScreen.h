// LiveScreen: what the player sees of a live: the note layer with the notes, tails and
// trail pieces the checks show and move, the hit effects, the score, combo and life labels,
// the judgement text, the loading cover (tag 601) and the start, resume and end overlays.
// It builds on the scene's layer and plays the judgement and touch sounds.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Node.h"
#include "scenes/live/LiveNoteView.h"

class LiveScreen : public LiveNoteView {
 public:
  static constexpr int kCoverTag = 601;
  static constexpr int kOverlayTag = 602;
  static constexpr int kFullComboTag = 603;
  static constexpr int kJudgeShowFrames = 30;

  struct Song {
    std::string title;
    std::string background;  // under "image/bg/"
    int design = 1;     // note icon design (1-based)
    int musicType = 1;  // 1 cute, 2 cool, 3 fine
    bool soundEffects = true;
    int stickSound = 0;
  };

  LiveScreen(engine::Node* parent, engine::Size size, Song song);

  void runCover(bool fadeIn, std::function<void()> done);
  void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done);
  void runEndAnimation(int state, std::function<void()> done);
  void removeOverlay();
  void updateLabels(int score, int combo, int life, int maxLife);
  // Counts down the judgement display in a play frame.
  void ageJudgement();
  void playStickSound();
  engine::Rect pauseRect() const { return pauseRect_; }

  void showNote(const Panel& note) override;
  void showTail(const Panel& note) override;
  void showTap(const Panel& note, const Panel::PanelInfo& tap) override;
  void placeNote(const Panel& note, float progress) override;
  void placeTail(const Panel& note, float progress) override;
  void placeTap(const Panel::PanelInfo& tap, float progress) override;
  void removeNote(int tag) override;
  void hitEffect(int tag) override;
  void tapSound(int judge) override;
  void swipeSound() override;
  void judgementShown(int judge) override;
  void showTrail(const Panel& piece) override;
  void placeTrail(const Panel& piece, float progress) override;
  void removeTrail(const Panel& piece) override;

 private:
  // The song's picture behind everything, darkened; nothing when the file is missing.
  void addBackground();
  engine::Node* noteSprite(const std::string& frame, int tag, engine::Node* layer);
  std::string frameOf(const Panel& note, bool tail) const;
  void place(engine::Node* sprite, engine::Vec2 position, float progress);
  engine::Node* centred(const std::string& image, int z);

  engine::Node* parent_;
  engine::Size size_;
  Song song_;
  engine::Node* noteLayer_ = nullptr;
  engine::Node* trailLayer_ = nullptr;
  engine::Node* scoreLabel_ = nullptr;
  engine::Node* comboLabel_ = nullptr;
  engine::Node* lifeLabel_ = nullptr;
  std::array<engine::Node*, 5> judgeImages_{};
  engine::Rect pauseRect_;
  int judgeShowFrames_ = 0;
  int perfectSoundStep_ = 0;
  int greatSoundStep_ = 0;
  int shownScore_ = -1;
  int shownCombo_ = -1;
  int shownLife_ = -1;
};
