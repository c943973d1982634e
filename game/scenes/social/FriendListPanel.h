// What the friend list, the two request lists and the search result share: the list layer,
// the header and back button, the sort drop-down with its dimming, and the list window of
// friend rows (at least 474 high), rebuilt after a sort. A panel asks for its rows as it
// enters and builds itself when they arrive; leaving, it slides out, then tells the scene to
// slide the leader in and to close it.
#pragma once

#include <functional>
#include <string>

#include "core/Variant.h"
#include "framework/BaseNode.h"

namespace engine {
class ScrollView;
}
class NodeCommonACList;

class FriendListPanel : public BaseNode {
 public:
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  // The rows as shown.
  const FieldMapList& shownRows() const { return sortedRows; }
  // Whether the rows came and the panel stands built.
  bool isBuilt() const { return built; }
  int sortIndex = 0;
  int chosenRow = -1;

 protected:
  struct Looks {
    const char* header;
    const char* rowsEvent;  // the completion that brings the rows; nullptr: built at once
    const char* leaveEvent;
    int sortType;   // the drop-down's type; 0: no drop-down
    int sortCount;
    int firstSort;
    const char* emptyLine;  // what the list says when it holds no one
  };
  explicit FriendListPanel(Looks looks) : looks(looks) {}

  virtual void requestRows() {}
  virtual FieldMapList receivedRows() = 0;
  // The row's buttons (the item tags are the row index).
  virtual void addRowButtons(engine::Node* row, const FieldMap& record, int index) = 0;
  // After the rows came, before anything is built.
  virtual void onRowsArrived() {}
  // Popup answers and anything else the scene forwards.
  virtual void onPanelEvent(const std::string&) {}
  virtual void setUpUiLater();
  void setUpUiList();
  void addEmptyLine(engine::Node* content) const;
  void setSortData();
  void onSort();
  void onBack(engine::Ref* sender);
  // The chosen row's user id, from the sender's tag.
  std::string chooseRow(engine::Ref* sender);
  // A yes/no popup whose positive answer comes back under the selector.
  void askPopup(const std::string& title, const std::string& message, const std::string& selector);
  // A row button whose item carries the row index.
  static void addButton(engine::Node* row, const char* image, float x, int index,
                        std::function<void(engine::Ref*)> onTap);

  Looks looks;
  FieldMapList rows;
  FieldMapList sortedRows;
  NodeCommonACList* sortList = nullptr;
  engine::ScrollView* listWindow = nullptr;
  bool built = false;
};
