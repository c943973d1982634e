// Scene transitions: the incoming scene enters at once, the outgoing one leaves when the
// animation ends, and then the incoming scene replaces the transition.
#pragma once

#include "engine/Scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_.get(); }
  void onEnter() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

 public:
  TransitionScene(float duration, Scene* in);

 protected:
  virtual void start() = 0;
  // Ends the transition: the outgoing scene exits and the incoming one takes its place.
  void finish();
  float duration_;
  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  bool showIn_ = true;
};

// Fades through a colour: out to the colour in half the time, in from it in the other half.
class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* in, const Color3B& color = Color3B::BLACK);

 public:
  TransitionFade(float duration, Scene* in, const Color3B& color);

 protected:
  void start() override;

 private:
  Color3B color_;
};

// The incoming scene slides in from one side over the outgoing one.
class TransitionSlideIn : public TransitionScene {
 public:
  enum class From { Left, Right };
  static TransitionSlideIn* create(float duration, Scene* in, From from);

 public:
  TransitionSlideIn(float duration, Scene* in, From from);

 protected:
  void start() override;

 private:
  From from_;
};

}  // namespace engine
