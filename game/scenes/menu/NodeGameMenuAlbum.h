// NodeGameMenuAlbum: the card album. Every album card in a sideways grid of four rows, owned
// cards as card buttons with their badges and the others as a blank, the completion count,
// a slider and page arrows, a sort-and-filter popup, the card detail on a tap and a way to
// the memorial stories. Opened from the profile, its cards offer the profile change and its
// back returns to the profile ("backToProfileFromAlbum" instead of "backToTopFromAlbum").
#pragma once

#include <memory>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "scenes/menu/AlbumList.h"
#include "widgets/CardGrid.h"
#include "widgets/GirlChooser.h"

namespace engine {
class Label;
class ScrollView;
}
class NodeCommonSlider;

class NodeGameMenuAlbum : public BaseNode {
 public:
  static constexpr int kRows = 4;
  static constexpr float kColumnWidth = 134;
  static constexpr float kRowHeight = 124;
  static constexpr float kCardSize = 114;
  static constexpr float kTopMargin = 10;
  static constexpr engine::Size kWindow = cardgrid::kWindow;
  static constexpr int kLayoutTag = 99999978;
  static constexpr int kFirstToggleTag = 1000;

  static NodeGameMenuAlbum* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void initValues();
  void setUpUi();
  void setSortData();
  void setUpList();
  void clearList();
  void updateList();
  void onBack(engine::Ref* sender);
  void onLeft(engine::Ref* sender);
  void onRight(engine::Ref* sender);
  void onSort(engine::Ref* sender);
  void onSortConditionChange();
  void setSortBtnImage();

  bool isFromProfile = false;
  FieldMapList fullList;
  FieldMapList shownList;
  int ownedCount = 0;
  album::Choices working;
  float scrollOffset = 0;
  engine::ScrollView* grid = nullptr;
  engine::Node* layout = nullptr;

 private:
  friend class BaseNode;
  NodeGameMenuAlbum() = default;
  void addGridFrame();
  void addCompletion();
  void onScroll();
  float scrollRange() const;
  std::string sortButtonImage() const;
  // The sort-and-filter popup (album_sort_popup.cpp).
  void buildSortPage(engine::Node* page);
  void buildFilterPage(engine::Node* page);
  void addToggles(engine::Node* page);
  void resetFilter(engine::Node* page);
  void closeSortPopup();

  NodeCommonSlider* slider_ = nullptr;
  engine::Node* sortButton_ = nullptr;
  std::unique_ptr<GirlChooser> girlChooser_;
  bool isSetUp_ = false;
};
