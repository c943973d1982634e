// GameMenuTopScene: the menu. A page of twelve entries opens, one at a time, the panels and
// popups behind them (news, items and the coin exchange, the album, the live and system
// settings, the player's profile, friends, the data transfer, the present code, the title,
// help and terms), and the scene routes their events and the server's completions to them.
#pragma once

#include "framework/Base.h"

class NodeGameMenuTop;
class NodeGameMenuItemList;
class NodeGameMenuCoinExchange;
class NodeGameMenuSettings;
class NodeGameMenuSystemSettings;
class NodeGameMenuAlbum;
class NodeGameMenuMigration;
class NodeGameMenuMigrationConfirm;
class NodeGameMenuMigrationComplete;
class NodeGameMenuMigrationFinish;
class NodeGameMenuPastRank;

class GameMenuTopScene : public Base {
 public:
  enum Entry {
    kNews = 0,
    kItems = 1,
    kAlbum = 2,
    kLiveSettings = 3,
    kSystemSettings = 4,
    kProfile = 5,
    kFriends = 6,
    kTransfer = 7,
    kPresentCode = 8,
    kTitle = 9,
    kHelp = 10,
    kTerms = 11,
  };

  static engine::Scene* createScene();
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onMenu(engine::Ref* sender);
  void onBack(engine::Ref* sender);

  NodeGameMenuTop* menuPage = nullptr;
  NodeGameMenuItemList* itemListPanel = nullptr;
  NodeGameMenuAlbum* albumPanel = nullptr;
  NodeGameMenuSettings* liveSettingsPanel = nullptr;
  NodeGameMenuSystemSettings* systemSettingsPanel = nullptr;
  NodeGameMenuCoinExchange* coinExchangePanel = nullptr;
  NodeGameMenuMigration* issuePanel = nullptr;
  NodeGameMenuMigrationConfirm* issueConfirmPanel = nullptr;
  NodeGameMenuMigrationComplete* issueCompletePanel = nullptr;
  NodeGameMenuMigrationFinish* issueFinishPanel = nullptr;
  NodeGameMenuPastRank* pastRankPanel = nullptr;
  // Set while an entry is open: the page takes no other tap meanwhile.
  bool isMenuBusy = false;

 private:
  void initValues();
  void setUpUi();
  void restore();
  void rememberRename();
  void openItemList();
  // The item list's and the coin exchange's events.
  bool routeItemEvent(const std::string& name);
  // The album's and the profile's events.
  bool routeAlbumEvent(const std::string& name);
  // The past event ranks over the profile.
  bool routePastRankEvent(const std::string& name);
  // The data transfer's panels and server answers, in the order they chain (menu_transfer.cpp).
  bool routeTransferEvent(const std::string& name);
  void openAlbum(bool fromProfile);
  void openTransfer();
  // Makes the transfer panel in its slot when none is there and lays it over the page.
  template <typename Panel>
  void openTransferPanel(Panel*& panel);
  // Lays a new panel over the page (z 1, anchored at the origin) with the header hidden.
  void openPanel(BaseNode* panel);
  template <typename Panel>
  void closePanel(Panel*& panel);
  void closeTransferPanels();
  // The open popup's panel (its layer's child of tag 1), or nullptr.
  BaseNode* panelOf(int popupTag);
  bool isBuilt_ = false;
};

template <typename Panel>
void GameMenuTopScene::closePanel(Panel*& panel) {
  if (!panel) return;
  // The panel may be the caller: it goes at the end of the frame, not under its own call.
  panel->retain();
  panel->autorelease();
  panel->removeFromParent();
  panel = nullptr;
}
