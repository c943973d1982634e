// A node that plays one named animation of a loaded project: frames at the animation's fps,
// a number of loops, the frames' user data as they show, and one end report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimProject.h"
#include "engine/Node.h"

namespace ss {

class ResourceManager;

struct UserData {
  std::string str;
  int frameNo = 0;
};

class Player : public engine::Node {
 public:
  using PlayEndCallback = std::function<void(Player*)>;
  using UserDataCallback = std::function<void(Player*, const UserData*)>;

  // Drawn parts without a rectangle of their own get this size until pictures are measured.
  static constexpr float placeholderSize = 100;

  // resources null: the shared ResourceManager.
  static Player* create(ResourceManager* resources = nullptr);

  // Chooses the project (by name) that later plays name animations from.
  void setData(const std::string& dataName);
  // loop 0 repeats forever; n plays n times, then ends on the last frame.
  void play(const std::string& animationName, int loop = 0, int startFrame = 0);
  // No frame advances and no callback fires after this.
  void stop();
  bool isPlaying() const { return playing_; }
  int getFrameNo() const { return frame_; }

  void setPlayEndCallback(PlayEndCallback callback) { playEnd_ = std::move(callback); }
  void setUserDataCallback(UserDataCallback callback) { userData_ = std::move(callback); }

  struct DrawPart {
    const std::string* image;
    engine::AffineTransform transform;  // from the part's own space to the player's
    engine::Size size;
    float opacity;
  };
  // The parts of the frame on show, back to front.
  std::vector<DrawPart> currentParts() const;

  void update(float dt) override;
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

  explicit Player(ResourceManager* resources);

 private:
  void enterFrame(int frame);
  DrawPart drawPart(const AnimPart& part) const;
  void finish();

  ResourceManager* resources_;
  std::shared_ptr<const AnimProject> project_;
  const Animation* animation_ = nullptr;
  bool playing_ = false;
  int loops_ = 0;
  int loopsDone_ = 0;
  int frame_ = 0;
  float frameTime_ = 0;
  PlayEndCallback playEnd_;
  UserDataCallback userData_;
};

}  // namespace ss
