/*
 * Passes the position of each touch on the panel to the screen's touchEffect, with a higher rate
 * for a new touch than for a move.
 */
#include "framework/NodeCommonTouchEffect.h"

#include "engine/Director.h"
#include "framework/Base.h"

NodeCommonTouchEffect* NodeCommonTouchEffect::createWithParent(Base* scene) {
  NodeCommonTouchEffect* node = createNode<NodeCommonTouchEffect>();
  if (node) {
    // Set after init has run, so init cannot use parentScene.
    node->parentScene = scene;
  }
  return node;
}

void NodeCommonTouchEffect::onEnter() {
  BaseNode::onEnter();
  getSize();
  // A second entry must not add a second listener, or each touch would sparkle twice.
  if (listening_) {
    return;
  }
  listening_ = true;
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->setDecoration(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
    if (parentScene) {
      parentScene->touchEffect(touch->getLocation(), kBeganRate);
    }
    // Claiming the touch is what makes its moves arrive below.
    return true;
  };
  listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
    if (parentScene) {
      parentScene->touchEffect(touch->getLocation(), kMovedRate);
    }
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}
