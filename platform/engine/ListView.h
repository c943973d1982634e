// ListView: a scroll view that stacks its items, top to bottom (vertical) or left to right
// (horizontal), with a margin between them; the inner container grows to hold them all.
#pragma once

#include <vector>

#include "engine/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
 public:
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

  static ListView* create();

  void pushBackCustomItem(Node* item);
  void insertCustomItem(Node* item, int index);
  void removeItem(int index);
  void removeLastItem();
  void removeAllItems();
  Node* getItem(int index) const;
  const std::vector<Node*>& getItems() const { return items_; }
  // -1 when the node is not an item.
  int getIndex(const Node* item) const;
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  void setGravity(Gravity gravity);
  // Lays the items out again, for after an item changed its size.
  void doLayout();

  void setContentSize(const Size& size) override;

 public:
  ListView();

 private:
  std::vector<Node*> items_;
  float margin_ = 0;
  Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
};

}  // namespace engine
