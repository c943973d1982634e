/*
 * Searches a node tree, by a path of tags or by a test applied depth first, a parent before its
 * children.
 */
#include "engine/NodeQuery.h"

namespace engine {
namespace {

void collect(Node* node, const std::function<bool(Node*)>& test, std::vector<Node*>& found, bool firstOnly) {
  if (test(node)) {
    found.push_back(node);
    if (firstOnly) {
      return;
    }
  }
  // This is the node's live child list, so the test must not add or remove nodes.
  for (Node* child : node->getChildren()) {
    collect(child, test, found, firstOnly);
    if (firstOnly && !found.empty()) {
      return;
    }
  }
}

}  // namespace

Node* findByTagPath(Node* root, std::initializer_list<int> tags) {
  Node* node = root;
  // Each tag goes one level down; an empty path returns root itself.
  for (const int tag : tags) {
    if (!node) {
      return nullptr;
    }
    node = node->getChildByTag(tag);
  }
  return node;
}

Node* findNode(Node* root, const std::function<bool(Node*)>& test) {
  if (!root) {
    return nullptr;
  }
  std::vector<Node*> found;
  collect(root, test, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Node*> findNodes(Node* root, const std::function<bool(Node*)>& test) {
  std::vector<Node*> found;
  if (root) {
    collect(root, test, found, false);
  }
  return found;
}

}  // namespace engine
