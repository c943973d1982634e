// Sprite: a texture, or a rectangle of one, drawn at its content size with the node's tint
// and opacity. A missing picture gives a placeholder texture, never a null sprite, since
// resources can be absent.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // A frame from the sprite-frame cache; a placeholder when the cache lacks it.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  // The whole picture; the content size follows it.
  void setTexture(const std::string& file);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  // In texture pixels, y down from the top-left. Sets the content size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rectRotated_; }
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& name);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == frame_.get(); }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  // The tint and opacity as drawn.
  Color4B getDrawColor() const;

 public:
  Sprite();

 private:
  void drawRotatedFrame(Renderer& renderer, const AffineTransform& nodeToWorld) const;

  RefPtr<Texture2D> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  bool rectRotated_ = false;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace engine
