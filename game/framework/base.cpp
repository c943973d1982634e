// Base skeleton: factory, initialisation, the event bus's default and how code outside a
// screen finds the running screen's layer.
#include "framework/Base.h"

#include "engine/Director.h"
#include "engine/WorkerThread.h"
#include "framework/BaseNode.h"
#include "framework/NodeCommonTouchEffect.h"
#include "framework/ScreenLink.h"
#include "net/ServerInfoCheck.h"

namespace {
constexpr size_t kBaseChildIndex = 1;  // child 0 is the scene's default camera
}

engine::Scene* Base::createScene() { return createSceneWith<Base>(); }

Base* Base::baseOf(engine::Scene* scene) {
  if (!scene) {
    return nullptr;
  }
  const auto& children = scene->getChildren();
  if (children.size() > kBaseChildIndex) {
    if (auto* base = dynamic_cast<Base*>(children[kBaseChildIndex])) {
      return base;
    }
  }
  // A node added to the scene below the layer's z-order moves it off index 1; the layer is
  // still the scene's only Base, so nothing meant for it lands on another object.
  for (engine::Node* child : children) {
    if (auto* base = dynamic_cast<Base*>(child)) {
      return base;
    }
  }
  return nullptr;
}

Base* Base::getRunningBase() {
  engine::Director* director = engine::Director::getInstanceIfAlive();
  return director ? baseOf(director->getRunningScene()) : nullptr;
}

Base::Base() = default;

Base::~Base() {
  if (loadingLabel) {
    loadingLabel->removeFromParent();
    loadingLabel = nullptr;
  }
  if (normalRankingList) {
    normalRankingList->removeFromParent();
    normalRankingList = nullptr;
  }
  if (engine::Director* director = engine::Director::getInstanceIfAlive()) {
    director->purgeCachedData();
  }
}

bool Base::init() {
  getSize();
  isPopupOpen = false;
  isSkipResourceDownload = false;
  if (NodeCommonTouchEffect* effect = NodeCommonTouchEffect::createWithParent(this)) {
    addChild(effect, overlay::kTouchEffectZ, overlay::kTouchEffectTag);
  }
  return true;
}

void Base::onEnter() { engine::Layer::onEnter(); }

void Base::eventFromView(std::string, engine::Ref*) {}

void Base::onCharaFavorite(bool, int) {}

void Base::getSize() {
  engine::Director* director = engine::Director::getInstance();
  visibleSize = director->getVisibleSize();
  visibleOrigin = director->getVisibleOrigin();
}

engine::Vec2 Base::gcp(const std::string& name) { return positionTable[name]; }
