// LiveSkillView: what the live's skills ask of the screen. Every call has a do-nothing
// default, so a headless run passes the base class itself.
#pragma once

#include <functional>
#include <string>

#include "scenes/live/CharaSkill.h"

class LiveSkillView {
 public:
  // The lit skill labels of the screen: 0 score up, 1 life up, 2 combo up, 3 damage guard,
  // 4 score plus.
  static constexpr int kIndicators = 5;

  virtual ~LiveSkillView() = default;
  // The member of skill index `index` (0-based, filled slots in order) sits in party slot `slot`.
  virtual void addMember(int /*index*/, int /*slot*/, const CharaSkill& /*skill*/) {}
  // The skill icon at the lane of party slot index `slot` (0-based).
  virtual void showSkillIcon(int /*slot*/, bool /*shown*/) {}
  virtual void showSkillIndicator(int /*indicator*/, bool /*shown*/) {}
  // The cut-in of a member: `shownEnded` once the picture has crossed, `busyEnded` once it left.
  virtual void showSkillEffect(int /*slot*/, int /*rare*/, bool /*isLeft*/, bool /*bothShown*/,
                               std::function<void()> shownEnded, std::function<void()> busyEnded) {
    shownEnded();
    busyEnded();
  }
  virtual void playSkillVoice(const std::string& /*cue*/) {}
};
