// BaseNode: the base of every panel. A panel belongs to a screen (parentScene), builds its
// parts on panelLayer, and slides the parts listed in slideLeftNodes / slideRightNodes in
// and out; while they slide isAnimating blocks its buttons.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"

class Base;

class BaseNode : public engine::Node {
 public:
  static BaseNode* create();
  // Allocates and initialises T; nullptr (and nothing left behind) when init fails.
  template <typename T, typename... Args>
  static T* createNode(Args&&... args);
  // The same for a panel of a screen: parentScene is set before init runs.
  template <typename T, typename... Args>
  static T* createForScene(Base* scene, Args&&... args);

  ~BaseNode() override;
  virtual bool init();
  void onEnter() override;

  virtual void eventFromView(std::string name, engine::Ref* sender);
  virtual void onCharaFavorite(bool favorite, int charaId);

  void getSize();
  engine::Vec2 gcp(const std::string& name);
  void btnEffect(engine::Node* node);
  void moveInLeft(engine::Node* node);
  void moveInRight(engine::Node* node);
  void moveOutLeft(engine::Node* node);
  void moveOutRight(engine::Node* node);
  void setOutPosition();
  void showNodes(const std::string& name);
  void hideNodes(const std::string& name);
  // A back button's tap: ignored (logged) while the panel slides, else the back sound, the
  // button effect and the slide out that ends in name.
  void slideOutOnBack(engine::Ref* sender, const std::string& name);
  void showTopBottomMask(const engine::Color4B& color);
  void showCharaBadgeChangeBtn();
  void onCharaBadge(engine::Ref* sender);

  Base* parentScene = nullptr;
  bool isAnimating = false;
  bool isPanelPopupOpen = false;
  std::vector<engine::Node*> slideLeftNodes;
  std::vector<engine::Node*> slideRightNodes;
  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;
  engine::Node* panelLayer = nullptr;
  std::map<std::string, engine::Vec2> positionTable;

 protected:
  BaseNode() = default;

 private:
  void slide(const std::string& name, bool in);
};

template <typename T, typename... Args>
T* BaseNode::createNode(Args&&... args) {
  T* node = new T(std::forward<Args>(args)...);
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

template <typename T, typename... Args>
T* BaseNode::createForScene(Base* scene, Args&&... args) {
  T* node = new T(std::forward<Args>(args)...);
  node->parentScene = scene;
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}
