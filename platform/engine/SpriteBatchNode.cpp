/*
 * Builds a node that holds a texture and a capacity; the file form takes its texture from the
 * TextureCache and continues in createWithTexture().
 */
#include "engine/SpriteBatchNode.h"

namespace engine {

SpriteBatchNode::SpriteBatchNode(Texture2D* texture, int capacity) : texture_(texture), capacity_(capacity) {}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
  return createWithTexture(TextureCache::getInstance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity) {
  return makeAutoreleased<SpriteBatchNode>(texture, capacity);
}

}  // namespace engine
