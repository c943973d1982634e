// SpriteBatchNode: a parent for many sprites of one texture. Drawing is the same as for
// any parent; the node keeps the texture and the capacity callers ask for.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
 public:
  static constexpr int kDefaultCapacity = 29;

  static SpriteBatchNode* create(const std::string& file, int capacity = kDefaultCapacity);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = kDefaultCapacity);
  Texture2D* getTexture() const { return texture_.get(); }
  int getCapacity() const { return capacity_; }

 public:
  SpriteBatchNode(Texture2D* texture, int capacity);

 private:
  RefPtr<Texture2D> texture_;
  int capacity_;
};

}  // namespace engine
