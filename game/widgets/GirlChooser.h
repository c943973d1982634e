// The filter page's girl chooser: the name plate, the drop-down of every girl with "all" as
// its last row, and a see-through shield over the page while the list hangs open. It edits
// the panel's working girl (0: every girl); the panel passes the list's events on to it.
#pragma once

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine
class BaseNode;
class NodeCommonACList;

class GirlChooser {
 public:
  static constexpr int kListTag = 999;
  // What the name plate reads for every girl: the words of the list's row for them, so the
  // plate shows what is chosen.
  static constexpr const char* kEveryGirl = "全員";

  GirlChooser(BaseNode& panel, engine::Node* page, int& girl);
  GirlChooser(const GirlChooser&) = delete;
  GirlChooser& operator=(const GirlChooser&) = delete;

  // "onACListOpen", "onACListSelect" and "onACListClose"; false for any other name.
  bool onListEvent(const std::string& name);
  // Back to every girl.
  void reset();
  NodeCommonACList* list() const { return list_; }

  static int girlCount();
  // The list row of the working girl: the girls stand in reverse, every girl on the last row.
  int changeACIndex() const;
  static int girlOf(int row);

 private:
  void setFilterName();

  BaseNode& panel_;
  int& girl_;
  engine::Label* name_ = nullptr;
  NodeCommonACList* list_ = nullptr;
  engine::Node* shield_ = nullptr;
};
