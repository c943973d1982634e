// GameFriendTopScene: the friends hub. The party leader stands on the left beside the menu;
// the menu's counts come from the friend summary fetched on entry. The scene swaps the menu
// for a list or the search result and back, forwards popup answers and server completions
// to the panel they belong to, and shows one result popup for each confirmed action.
#pragma once

#include <array>

#include "framework/Base.h"

class NodeGameFriendTop;
class NodeGameFriendList;
class NodeGameRequestingFriendList;
class NodeGameRequestedFriendList;
class NodeGameFriendSearch;
class NodeGameFriendInvite;
class BaseNode;

class GameFriendTopScene : public Base {
 public:
  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void showLeaderCharaImg();
  void hideLeaderCharaImg();
  // Counts of the summary: friends, sent requests, received requests.
  static std::array<int, 3> summaryCounts(const FieldMapList& summary, const std::string& ownId);

  NodeGameFriendTop* topPanel = nullptr;
  NodeGameFriendList* friendList = nullptr;
  NodeGameRequestingFriendList* requestingList = nullptr;
  NodeGameRequestedFriendList* requestedList = nullptr;
  NodeGameFriendSearch* searchPanel = nullptr;
  NodeGameFriendInvite* invitePanel = nullptr;

 private:
  void setUpUi();
  void onFriendSummary();
  // Shows the panel in place of the menu; closes it back to the menu.
  template <typename Panel>
  void openPanel(Panel*& slot);
  template <typename Panel>
  void closePanel(Panel*& slot);
  // A confirmed action: the list it came from is built anew.
  template <typename Panel>
  void replacePanel(Panel*& slot);
  bool forwardIfShowing(BaseNode* panel, const std::string& name);
  void showResult(const char* title, const char* message);

  engine::Node* leaderImage = nullptr;
  float leaderY = 0;
  bool isBuilt = false;
};
