// Menu: a layer of menu items with one touch listener. A touch that starts on an enabled,
// visible item claims and swallows the touch; the item shows selected while the finger is
// on it and activates when the touch ends there. Like a layer it fills the design area
// and, on creation, stands at its centre. A menu and its sprite items pass their opacity and
// colour on to the pictures they hold, so a dimmed button shows dimmed.
#pragma once

#include <memory>
#include <vector>

#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

class Menu : public Layer {
 public:
  static constexpr float kDefaultPadding = 5;

  static Menu* create();
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  template <typename... Items>
  static Menu* create(MenuItem* first, Items*... rest) {
    return createWithArray(std::vector<MenuItem*>{first, rest...});
  }

  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  using Node::addChild;
  void removeChild(Node* child, bool cleanup = true) override;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
  void alignItemsVerticallyWithPadding(float padding);

  void onEnter() override;
  void onExit() override;

 public:
  Menu();

 private:
  MenuItem* itemForTouch(const Touch* touch) const;
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled();
  // Items and the sum of their scaled widths or heights, for alignment.
  std::vector<MenuItem*> items() const;

  std::shared_ptr<EventListenerTouchOneByOne> listener_;
  MenuItem* selectedItem_ = nullptr;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
