// A drop-down choice list: a button shows the current choice, a tap opens a menu image
// with one row per choice. Reports "onACListOpen", "onACListSelect" and "onACListClose" to
// its owner panel.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class NodeCommonACList : public BaseNode {
 public:
  static NodeCommonACList* createWithParams(BaseNode* parent, FieldMap params);
  void onEnter() override;

  // True while the list is closed and no slide runs; owners ignore other buttons otherwise.
  bool canAction() const;
  // After the owner has set touchIndex itself.
  void clearList();
  void onButon(engine::Ref* sender);
  void onItem(engine::Ref* sender);

  bool getIsOpen() const { return isOpen; }
  engine::Node* getMenuImage() const { return menuImage; }
  engine::Node* getBar() const { return bar; }
  engine::Node* getButton() const { return button; }

  BaseNode* parentNode = nullptr;
  int touchIndex = 0;
  int pendingIndex = 0;

 private:
  friend class BaseNode;
  NodeCommonACList() = default;
  void initValues() {}
  void setUpUi();
  void closeList();
  void finishClose();
  std::string buttonImage() const;
  void redrawButton();
  void moveBar();
  void report(const std::string& name);
  bool isFilter() const;

  FieldMap params;
  bool isOpen = false;
  bool isListAnimating = false;
  int listType = 0;
  int listCount = 0;
  float rowHeight = 0;
  float margin = 0;
  engine::Node* menuImage = nullptr;
  engine::Node* bar = nullptr;
  engine::Node* button = nullptr;
  bool isBuilt = false;
};
