// LiveSkillEffects: the skills as the player sees and hears them: an icon at each member's
// lane lit while the skill is active, the lit labels of the read-outs, the cut-in of a member
// whose skill fired (picture, skill name, rising particles) and the member's voice.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "scenes/live/LiveSkillView.h"

class LiveSkillEffects : public LiveSkillView {
 public:
  static constexpr int kLanes = 8;
  static constexpr float kIconDrop = 48;
  static constexpr float kCutInY = 70;
  static constexpr float kTextDrop = 134;

  struct Setup {
    engine::Size size;
    // The lane buttons' centres on the screen, by lane.
    std::array<engine::Vec2, kLanes> buttons{};
    bool lightPictures = false;
    std::function<void(int, bool)> showIndicator;
  };

  LiveSkillEffects(engine::Node* parent, Setup setup);

  void addMember(int index, int slot, const CharaSkill& skill) override;
  void showSkillIcon(int index, bool shown) override;
  void showSkillIndicator(int indicator, bool shown) override { setup_.showIndicator(indicator, shown); }
  void showSkillEffect(int index, int rare, bool isLeft, bool bothShown, std::function<void()> shownEnded,
                       std::function<void()> busyEnded) override;
  void playSkillVoice(const std::string& cue) override;

  const engine::Node* icon(int index) const { return members_.at(static_cast<size_t>(index)).icon; }
  const engine::Node* cutIn(int index) const { return members_.at(static_cast<size_t>(index)).cutIn; }
  const engine::Node* skillText(int index) const { return members_.at(static_cast<size_t>(index)).text; }

 private:
  struct Member {
    engine::Node* icon = nullptr;
    engine::Node* cutIn = nullptr;
    engine::Node* text = nullptr;
    std::array<std::string, 3> particles;
    std::function<void()> shownEnded;
    std::function<void()> busyEnded;
  };

  static void runOnce(std::function<void()>& callback);

  void addParticles(const Member& member, int rare);
  void moveCutIn(size_t index, bool isLeft, bool bothShown);
  void showText(engine::Node* text);
  void removeMember(size_t index);

  engine::Node* parent_;
  Setup setup_;
  engine::Node* icons_ = nullptr;
  engine::Node* texts_ = nullptr;
  std::vector<Member> members_;
};
