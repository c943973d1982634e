// NodeGameLessonCharaList: the scrolling grid of the player's cards, in one of the modes that
// DataUser::charaListMode names: a party member (1), the lesson's base (2) and partners (3),
// the card to evolve (4), sale (5), browsing (6), the card to limit-break (7), the level-up
// event's target among its girl's cards (8). It greys what
// the mode may not take, reports choices to its scene and leaves them in DataUser. One
// button per card is built; sorting and filtering only move buttons, and only the columns in
// the window are drawn. Split by topic: chara_list_sale.cpp (mode 5), chara_list_sort.cpp
// (the order, the filters and their popup), chara_list_change.cpp (mode 1's change popup).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "framework/BaseNode.h"
#include "framework/SelectionOrderObj.h"
#include "scenes/lesson/CharaListOrder.h"
#include "widgets/CardGrid.h"
#include "widgets/GirlChooser.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine
class NodeCommonCharaButton;
class NodeCommonSlider;

class NodeGameLessonCharaList : public BaseNode {
 public:
  enum Mode { kParty = 1, kLessonBase = 2, kMaterial = 3, kEvolve = 4, kSale = 5, kBrowse = 6, kLimitBreak = 7,
              kLevelUpTarget = 8 };
  static constexpr int kRows = 4;
  static constexpr float kColumnWidth = 134;
  static constexpr float kRowHeight = 124;
  static constexpr float kMargin = 10;
  static constexpr engine::Size kWindow{939, 511};
  static constexpr float kButtonSize = 114;
  static constexpr int kMaxMaterials = 11;
  static constexpr int kMaxSaleMarks = 60;
  static constexpr int kSortPopupTag = cardgrid::kSortPopupTag;
  static constexpr int kChangePopupTag = 99999995;
  static constexpr int kSalePopupTag = 99999994;
  static constexpr int kPopupButtonTag = -1;
  static constexpr int kHelpTag = 66666666;
  static constexpr int kLessonHelpPhase = 120;
  static constexpr int kEvolveHelpPhase = 130;

  static NodeGameLessonCharaList* createWithParent(Base* scene);
  ~NodeGameLessonCharaList() override;

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onCharaFavorite(bool favorite, int userCharaId) override;

  void updateList();
  void onSaleConfirmed();
  // The button of a joined row; nullptr when there is none.
  NodeCommonCharaButton* buttonOf(int userCharaId) const;
  // The screen point of a card's button (for a player's tap); false when it is not shown.
  bool isShown(int userCharaId) const;

  int mode = 0;
  // Indices into the joined list, in display order.
  std::vector<int> shown;
  std::vector<NodeCommonCharaButton*> buttons;
  std::vector<int> partyMembers;
  FieldMap userRow;
  std::vector<int> saleIds;
  int saleTotal = 0;
  bool isChangePopupOpen = false;
  float scrollOffset = 0;
  engine::ScrollView* scrollView = nullptr;
  NodeCommonSlider* slider = nullptr;
  engine::Node* grid = nullptr;
  engine::Label* countLabel = nullptr;
  engine::Label* capLabel = nullptr;
  engine::Label* coinLabel = nullptr;
  engine::Label* costLabel = nullptr;
  engine::Node* sortButton = nullptr;
  std::array<engine::Node*, 3> evolveFilterButtons{};
  // The working copies of the order and the filters.
  int sortKey = 0;
  int sortOrder = 1;
  charalist::Filter filter;
  int evolveFilter = 0;

 private:
  void initValues();
  void setUpUi();
  void addFrameParts();
  void addCountFrame();
  void showHelp(bool first);
  void addModeParts();
  void addBottomFrame(const std::string& image);
  void setUpList();
  void clearList();
  void updateListOrder();
  void updateCardLabel();
  void checkIconEnable(NodeCommonCharaButton* button, const FieldMap& row);
  void setTotalCostLabel();
  void showColumnsInView();
  void onTap(NodeCommonCharaButton* button);
  void onMaterialTap(NodeCommonCharaButton* button);
  // Marks or unmarks a card of modes 3 and 5 with its number, its id joining or leaving ids
  // (the refusal shows when limit are marked); returns the change in marks: 1, -1 or 0.
  int toggleMark(NodeCommonCharaButton* button, std::vector<int>& ids, int limit, const std::string& title,
                 const std::string& refusalMessage);
  void onLimitBreakTap(NodeCommonCharaButton* button);
  void onLevelUpTargetTap(NodeCommonCharaButton* button);
  void onScrolled();
  void onClear(engine::Ref* sender);
  void onBack(engine::Ref* sender);
  void onPage(engine::Ref* sender, int direction);
  void onSozaiSelectOk(engine::Ref* sender);
  void onShowLimitBreakItemList(engine::Ref* sender);
  void refusal(const std::string& title, const std::string& message);
  const FieldMap& rowOf(const NodeCommonCharaButton* button) const;

  // chara_list_sort.cpp
  void prepareEvolveFilter();
  void setSortData();
  void onSortConditionChange();
  void onSort(engine::Ref* sender);
  void setSortBtnImage();
  void statusLabelOf(NodeCommonCharaButton* button, const FieldMap& row);
  void openSortPopup();
  void closeSortPopup();
  void buildSortPage(engine::Node* page);
  void buildFilterPage(engine::Node* page);

  // chara_list_change.cpp
  void onChangePopup(int currentId, int chosenId);

  // chara_list_sale.cpp
  void addSaleParts();
  void onSaleTap(NodeCommonCharaButton* button);
  void onRareOneAll(engine::Ref* sender);
  void onSalePopup(engine::Ref* sender, bool openedByAll);
  void onSaleConfirm();
  void onSale();
  void setTotalSaleLabel();
  FieldMapList getSelectedIds(const std::vector<int>& ids) const;

  std::unique_ptr<charalist::CharaListOrder> order_;
  std::unique_ptr<SelectionOrderObj> selection_;
  std::unique_ptr<GirlChooser> girlChooser_;
  bool openedByAll_ = false;
  bool rareWarning_ = false;
  engine::Node* countFrame_ = nullptr;
  bool isSetUp_ = false;
};
