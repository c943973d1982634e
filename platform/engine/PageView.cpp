/*
 * Lays pages side by side in the scroll view's inner container and slides that container to show
 * one of them. Changes to the pages or the view's size go through layoutPages, which also brings
 * current_ back into range. A release or scrollToPage starts an automatic scroll, and its end
 * reports the turn.
 */
#include "engine/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView::PageView() {
  setDirection(Direction::HORIZONTAL);
  setScrollBarEnabled(false);
  setInertiaScrollEnabled(false);
}

PageView* PageView::create() { return makeAutoreleased<PageView>(); }

void PageView::setContentSize(const Size& size) {
  ScrollView::setContentSize(size);
  layoutPages();
}

int PageView::clampedIndex(int index) const {
  return pages_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
}

// Page i sits at i times the view's width: in a view 400 wide, page 2 starts at 800 and shows with
// the container at -800.
void PageView::layoutPages() {
  const Size& view = getContentSize();
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setContentSize(view);
    pages_[i]->setAnchorPoint(Vec2());
    pages_[i]->setPosition(view.width * static_cast<float>(i), 0);
  }
  setInnerContainerSize(Size(view.width * static_cast<float>(std::max<size_t>(1, pages_.size())), view.height));
  current_ = clampedIndex(current_);
  setInnerContainerPosition(positionOf(current_));
}

void PageView::addPage(Node* page) { insertPage(page, static_cast<int>(pages_.size())); }

void PageView::insertPage(Node* page, int index) {
  // Refusing a node that has a parent keeps a page from being listed twice.
  if (!page || page->getParent()) return;
  const int at = std::clamp(index, 0, static_cast<int>(pages_.size()));
  pages_.insert(pages_.begin() + at, page);
  addChild(page);
  layoutPages();
}

void PageView::removePageAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  Node* page = pages_[static_cast<size_t>(index)];
  pages_.erase(pages_.begin() + index);
  removeChild(page);
  layoutPages();
}

void PageView::removeAllPages() {
  for (Node* page : pages_) removeChild(page);
  pages_.clear();
  layoutPages();
}

Node* PageView::getItem(int index) const {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

void PageView::setCurrentPageIndex(int index) {
  stopAutoScroll();
  current_ = clampedIndex(index);
  setInnerContainerPosition(positionOf(current_));
}

void PageView::scrollToPage(int index) {
  current_ = clampedIndex(index);
  turning_ = true;
  startAutoScroll(positionOf(current_), kPageTurnSeconds, true);
}

void PageView::handleRelease(Vec2 velocity) {
  const float width = getContentSize().width;
  if (width <= 0) return;
  // The container moves left as pages advance: at -500 with width 400 the offset is 1.25. A slow
  // release settles on page 1, a throw to the left on 2, one to the right on 1.
  const float offset = -getInnerContainerPosition().x / width;
  int target = static_cast<int>(std::lround(offset));
  if (velocity.x < -kTurnVelocity) target = static_cast<int>(std::floor(offset)) + 1;
  if (velocity.x > kTurnVelocity) target = static_cast<int>(std::ceil(offset)) - 1;
  scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
  ScrollView::onAutoScrollEnded();
  // Only scrollToPage sets turning_, so other automatic scrolls end unreported.
  if (!turning_) return;
  turning_ = false;
  if (pageCallback_) {
    // The callback may release the view or replace pageCallback_, so both are held until it
    // returns.
    const RefPtr<PageView> keep(this);
    const PageCallback callback = pageCallback_;
    callback(this, EventType::TURNING);
  }
}

}  // namespace engine
