/*
 * Builds small node trees and checks what a node derives from its place in them: drawing order,
 * lookup by tag, displayed opacity, world geometry and running state. The geometry tests give an
 * anchor, position, scale and rotation, then compare converted points with corners worked out by
 * hand. The fixture supplies the engine, and a running scene where a test asks for one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/NodeQuery.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Vec2;

class NodeTree : public EngineFixture {};

TEST_F(NodeTree, children_sort_by_z_then_arrival_with_extreme_values) {
  Node* parent = Node::create();
  // Equal values keep the order in which they were added, so the three zeros come out as tags 0,
  // 3, 6. The extremes rule out comparing by subtraction, which would overflow between INT_MIN and
  // INT_MAX.
  const int zs[] = {0, INT_MAX, -1, 0, INT_MIN, 99999999, 0, -1};
  for (int i = 0; i < 8; ++i) {
    Node* child = Node::create();
    child->setTag(i);
    parent->addChild(child, zs[i]);
  }
  std::vector<int> order;
  for (Node* child : parent->getChildren()) order.push_back(child->getTag());
  EXPECT_EQ(order, (std::vector<int>{4, 2, 7, 0, 3, 6, 5, 1}));
}

TEST_F(NodeTree, tags_find_children_and_tag_paths_walk_down) {
  Node* root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  root->addChild(a, 0, 10);
  a->addChild(b, 0, 20);
  EXPECT_EQ(root->getChildByTag(10), a);
  EXPECT_EQ(engine::findByTagPath(root, {10, 20}), b);
  // A path that fails at any step gives null, not the last node it reached.
  EXPECT_EQ(engine::findByTagPath(root, {10, 99}), nullptr);
  root->removeChildByTag(10);
  EXPECT_EQ(root->getChildByTag(10), nullptr);
}

TEST_F(NodeTree, opacity_cascades_only_where_enabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  // The child takes its parent's opacity but does not pass it on, because its own cascade is still
  // off.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
  child->setCascadeOpacityEnabled(true);
  child->setOpacity(128);
  // The child's own 128 is scaled by the parent's 128: 128 * 128 / 255 is 64. The grandchild is
  // opaque itself and takes over the 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
  parent->setCascadeOpacityEnabled(false);
  // Switching the cascade off must refresh the child at once, back to its own 128.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTree, hit_test_follows_a_rotated_and_scaled_child) {
  Node* parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(2);
  Node* child = Node::create();
  child->setContentSize(engine::Size(40, 10));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setRotation(90);  // clockwise: the long side now points down the y axis
  parent->addChild(child);
  // World extent: 20 (=10*2) wide, 80 (=40*2) tall, centred on (100, 100).
  EXPECT_TRUE(child->hitTest(Vec2(100, 135)));
  EXPECT_TRUE(child->hitTest(Vec2(108, 65)));
  // Without the rotation the child would span x 60 to 140 and this point would hit, so the miss
  // proves that the turn is counted.
  EXPECT_FALSE(child->hitTest(Vec2(135, 100)));
  // The rotated child ends at y 140, 5 below this point.
  EXPECT_FALSE(child->hitTest(Vec2(100, 145)));
  const engine::Rect box = child->getWorldBoundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 80, 1e-3);
  const Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 4)));
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST_F(NodeTree, negative_scale_flips_around_the_anchor) {
  Node* node = Node::create();
  node->setContentSize(engine::Size(10, 10));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(50, 50);
  node->setScaleX(-1);
  // The anchor is in the middle, so the corner would lie at (45, 45); mirroring x around 50 moves
  // it to 55 and leaves y alone.
  const Vec2 corner = node->convertToWorldSpace(Vec2(0, 0));
  EXPECT_NEAR(corner.x, 55, 1e-4);
  EXPECT_NEAR(corner.y, 45, 1e-4);
}

TEST_F(NodeTree, a_child_added_to_a_running_parent_enters_and_leaves_with_it) {
  engine::Scene* scene = runScene();
  Node* child = Node::create();
  scene->addChild(child);
  EXPECT_TRUE(child->isRunning());
  // Keeps the child alive after its parent lets go of it, so that its state can still be read.
  child->retain();
  child->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(child->getParent(), nullptr);
  child->release();
}

TEST_F(NodeTree, the_screen_layer_sits_at_index_one_behind_the_camera) {
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  // A new scene already holds its default camera as a child, so the first layer added comes
  // second.
  scene->addChild(layer);
  ASSERT_EQ(scene->getChildrenCount(), 2u);
  EXPECT_EQ(scene->getChildren().at(0), scene->getDefaultCamera());
  EXPECT_EQ(scene->getChildren().at(1), layer);
}
