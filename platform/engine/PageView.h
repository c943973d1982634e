// PageView: a horizontal scroll view of pages, each as large as the view. A drag that
// ends settles on the nearest page, or on the next one when thrown; every settled turn
// reports TURNING.
#pragma once

#include <functional>
#include <vector>

#include "engine/ScrollView.h"

namespace engine {

class PageView : public ScrollView {
 public:
  enum class EventType { TURNING };
  using PageCallback = std::function<void(Ref*, EventType)>;
  static constexpr float kPageTurnSeconds = 0.3f;
  // A throw faster than this (design units per second) turns a page.
  static constexpr float kTurnVelocity = 300;

  static PageView* create();

  void addPage(Node* page);
  void insertPage(Node* page, int index);
  void removePageAtIndex(int index);
  void removeAllPages();
  const std::vector<Node*>& getPages() const { return pages_; }
  Node* getItem(int index) const;
  int getCurrentPageIndex() const { return current_; }
  // Shows the page at once.
  void setCurrentPageIndex(int index);
  // Scrolls to the page and reports TURNING when there.
  void scrollToPage(int index);
  void scrollToItem(int index) { scrollToPage(index); }

  using ScrollView::addEventListener;
  void addEventListener(const PageCallback& callback) { pageCallback_ = callback; }

  void setContentSize(const Size& size) override;

 public:
  PageView();

 protected:
  void handleRelease(Vec2 velocity) override;
  void onAutoScrollEnded() override;

 private:
  void layoutPages();
  int clampedIndex(int index) const;
  Vec2 positionOf(int index) const { return Vec2(-getContentSize().width * static_cast<float>(index), 0); }

  std::vector<Node*> pages_;
  int current_ = 0;
  bool turning_ = false;
  PageCallback pageCallback_;
};

}  // namespace engine
