// Scale9Sprite: a picture stretched to any size by nine slices: the corners keep their
// size, the edges stretch along one axis, the centre along both. The cap insets give the
// centre slice in the picture's pixels (zero: the middle third on each axis).
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  static Scale9Sprite* create();
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets);

  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return texture_.get(); }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getOriginalSize() const { return texture_ ? texture_->getContentSize() : getContentSize(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 public:
  Scale9Sprite();

 private:
  Rect centreSlice() const;

  RefPtr<Texture2D> texture_;
  Rect capInsets_;
};

}  // namespace engine
