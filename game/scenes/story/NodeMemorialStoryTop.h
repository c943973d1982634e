// The memorial story grid: every card with memorial stories, two rows scrolling sideways,
// the number of cards with a story available, a slider and page arrows, and a popup that
// sorts by id or rarity and filters by girl and rarity. Tapping a card tells the scene
// "gotoDetail" with that card as selectedCard.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "widgets/CardGrid.h"
#include "widgets/GirlChooser.h"

namespace engine {
class Label;
class ScrollView;
}
class NodeCommonSlider;

class NodeMemorialStoryTop : public BaseNode {
 public:
  static constexpr int kSortPopupTag = cardgrid::kSortPopupTag;
  static constexpr int kContainerTag = 99999978;
  static constexpr engine::Size kWindow = cardgrid::kWindow;
  static constexpr float kColumnPitch = 180;
  static constexpr float kRowPitch = 250;

  static NodeMemorialStoryTop* createWithParent(Base* scene);
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void updateData();
  void onCardSelected(engine::Ref* sender);
  // Sorts and filters the list with the current choices.
  void setSortData();
  void showSortPopup();

  FieldMapList rows;
  FieldMap selectedCard;
  int sortKey = 0;    // 0 ID, 1 RARE
  int sortOrder = 0;  // 0 ascending, 1 descending
  int girlFilter = 0;
  std::array<bool, 4> rarityExcluded{};
  float scrollOffset = 0;
  bool isListReady = false;

 private:
  friend class BaseNode;
  NodeMemorialStoryTop() = default;
  void initValues();
  void setUpUi();
  void setUpList();
  void updateList();
  void updateCardLabel();
  void restoreScroll();
  void onScroll();
  void page(int direction);
  std::string sortButtonImage() const;
  void buildSortPage(engine::Node* page);
  void buildFilterPage(engine::Node* page);
  void applySortPopup();
  float scrollRange() const;

  FieldMapList allRows_;
  engine::ScrollView* view_ = nullptr;
  engine::Node* container_ = nullptr;
  NodeCommonSlider* slider_ = nullptr;
  engine::Node* sortButton_ = nullptr;
  engine::Label* availableLabel_ = nullptr;
  engine::Label* totalLabel_ = nullptr;
  engine::Node* countFrame_ = nullptr;
  std::unique_ptr<GirlChooser> girlChooser_;
  std::vector<engine::Node*> cards_;
  bool isSetUp_ = false;
};
