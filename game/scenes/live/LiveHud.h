// LiveHud: the live's standing read-outs: the score frame with its rank meters and score
// labels (one per rank), the life frame with its gauge (normal and low) and label, the combo
// counter and its image, and the five skill indicators. A read-out is redrawn only when its
// value changes.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/Node.h"

class LiveHud {
 public:
  static constexpr int kRanks = 5;  // none (d), C, B, A, S
  static constexpr int kSkillIndicators = 5;

  struct Layout {
    engine::Size size;
    // The scene's named positions ("life_pos", "combo_pos", ...).
    std::map<std::string, engine::Vec2> positions;
    // Score thresholds of the ranks C, B, A and S.
    std::array<float, 4> rankScore{};
  };

  LiveHud(engine::Node* parent, Layout layout);

  void updateLabels(int score, int combo, int life, int maxLife);
  // The rank of a score: 0 none, 1 C, 2 B, 3 A, 4 S (a threshold reached counts).
  int rankOf(float score) const;
  // The best rank the score has reached this live.
  int rank() const { return bestRank_; }
  // The meter's width for a score: 362 px to C, then 115, 80 and 59 px to S.
  float meterWidth(float score) const;
  // Skill indicators: 0 score up, 1 life up, 2 combo up, 3 damage guard, 4 score plus.
  void showSkillIndicator(int indicator, bool shown);

  // The read-outs, as drawn.
  const engine::Node* meter(int rank) const { return meters_[rank]; }
  const engine::Node* lifeGauge(bool low) const { return low ? lowLifeGauge_ : lifeGauge_; }
  const engine::Node* comboLabel() const { return comboLabel_; }

 private:
  void buildScore();
  void buildLife();
  void buildCombo();
  void buildSkillIndicators();
  void showScore(int score);
  void showLife(int life, int maxLife);
  engine::Node* addSprite(const std::string& image, engine::Vec2 at, int z, bool framed = true);
  engine::Vec2 at(const std::string& name) const;

  engine::Node* parent_;
  Layout layout_;
  std::array<engine::Node*, kRanks> meters_{};
  engine::Node* flash_ = nullptr;
  std::array<engine::Node*, kRanks> scoreLabels_{};
  engine::Node* lifeGauge_ = nullptr;
  engine::Node* lowLifeGauge_ = nullptr;
  engine::Node* lifeLabel_ = nullptr;
  engine::Node* comboLabel_ = nullptr;
  engine::Node* comboImage_ = nullptr;
  std::array<engine::Node*, kSkillIndicators> skillIndicators_{};
  int shownCombo_ = -1;
  int shownScore_ = 0;
  int shownLife_ = 0;
  int bestRank_ = 0;
};
