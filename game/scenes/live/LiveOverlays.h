// LiveOverlays: what the live lays over everything for a moment: the loading cover (tag 601)
// with the song's disc, title and credit; the title of the first start and the countdown of
// a resume; and the failed (tag 602), full-combo (tag 603) and clear (tag 602) overlays with
// their voices, stars and the clear particles.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

class LiveOverlays {
 public:
  static constexpr int kCoverTag = 601;
  static constexpr int kOverlayTag = 602;
  static constexpr int kFullComboTag = 603;
  static constexpr int kFailState = 3;
  static constexpr int kFullComboState = 4;

  struct Song {
    int musicId = 0;
    std::string title;
    std::string shortCredit;
    int leaderGirlNo = 1;
  };

  LiveOverlays(engine::Node* parent, engine::Size size, Song song);

  // The cover fades in (0.5 s), or fades out (0.5 s), waits 0.1 s and goes.
  void runCover(bool fadeIn, std::function<void()> done);
  void runStartAnimation(bool firstStart, std::function<void()> reload, std::function<void()> done);
  // State 3 (failed), 4 (full combo) or 5 (clear).
  void runEndAnimation(int state, std::function<void()> done);
  // The failed overlay goes (a continue).
  void removeOverlay();

 private:
  void buildCover();
  void runFailed(std::function<void()> done);
  void runFullCombo(std::function<void()> done);
  void runClear(std::function<void()> done);
  // Three turning stars with their shadows on a text picture, at points of its own.
  void addStars(engine::Node* text, const std::string& kind, const engine::Vec2 (&points)[3]);
  void showClearParticles();
  engine::Node* centred(const std::string& image, int z);
  engine::Node* overlay(int tag);

  engine::Node* parent_;
  engine::Size size_;
  Song song_;
  bool clearParticlesShown_ = false;
};
