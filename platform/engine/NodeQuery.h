// Finding nodes in a tree: by a path of child tags, or by any test, depth first.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/Node.h"

namespace engine {

// root's child with the first tag, its child with the second, ...; nullptr when a link is missing.
Node* findByTagPath(Node* root, std::initializer_list<int> tags);

// The first node (root included) for which the test holds, in drawing order.
Node* findNode(Node* root, const std::function<bool(Node*)>& test);

// Every node for which the test holds, in drawing order.
std::vector<Node*> findNodes(Node* root, const std::function<bool(Node*)>& test);

}  // namespace engine
