/*
 * Shows the menu page and opens panels, popups or other scenes from it. A tap arrives as the
 * onMenu event and sets isMenuBusy, which blocks further taps until the opened view reports back
 * by another event. eventFromView offers each name to the item, album, past-rank and transfer
 * routers before its own branches. Closing a view usually ends in restore(), which shows the
 * header and the page again and frees the menu.
 */
#include "scenes/entry/GameMenuTopScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "framework/BaseNode.h"
#include "framework/OverlayTags.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/entry/NodeGameMenuTop.h"
#include "scenes/menu/NodeGameMenuAlbum.h"
#include "scenes/menu/NodeGameMenuCoinExchange.h"
#include "scenes/menu/NodeGameMenuItemList.h"
#include "scenes/menu/NodeGameMenuSettings.h"
#include "scenes/menu/NodeGameMenuSystemSettings.h"
#include "scenes/social/NodeGameMenuPastRank.h"
#include "widgets/menu/ItemListFrame.h"

namespace {
constexpr int kHomeSceneId = 0;
constexpr int kTitleSceneId = 1;
constexpr int kFriendSceneId = 210;
constexpr int kPvpTopSceneId = 10000;
constexpr int kPanelTag = 1;
constexpr int kPageZ = 1;
constexpr int kHomeBackground = 1;
constexpr int kRenameSlot = 6;
// Over the profile popup, which the album and its card detail were opened from.
constexpr int kOverProfileZ = 999999999;
}  // namespace

engine::Scene* GameMenuTopScene::createScene() { return createSceneWith<GameMenuTopScene>(); }

void GameMenuTopScene::onEnter() {
  Base::onEnter();
  // Entering again, as after a popped scene, must not add a second background and page.
  if (isBuilt_) return;
  isBuilt_ = true;
  initValues();
  setUpUi();
}

void GameMenuTopScene::initValues() {}

void GameMenuTopScene::setUpUi() {
  engine::Node* background = ui::sprite(Manager::getHomeBgPath2(kHomeBackground));
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  addChild(background, 0);
  menuPage = NodeGameMenuTop::createWithParent(this);
  if (menuPage) {
    menuPage->setAnchorPoint(engine::Vec2());
    menuPage->setPosition(0, 0);
    addChild(menuPage, kPageZ);
  }
  showCommonHeader();
}

// The sender's tag picks the entry. The busy flag is set before anything opens, so a quick second
// tap cannot open another view; entries that change the scene leave it set, and an unknown tag
// clears it again.
void GameMenuTopScene::onMenu(engine::Ref* sender) {
  if (isMenuBusy) return;
  auto* page = dynamic_cast<engine::Node*>(sender);
  if (!page) return;
  isMenuBusy = true;
  switch (page->getTag()) {
    case kNews:
      setCommonHeaderVisible(false);
      showInfoPopup();
      break;
    case kItems:
      // Opening the list from the menu forgets the old scroll position. The events that reopen it
      // go straight to openItemList and keep the position.
      DataUser::getInstance()->menuListScrollPercent = itemframe::kNoScrollPosition;
      openItemList();
      break;
    case kAlbum:
      openAlbum(false);
      break;
    case kLiveSettings:
      if (!liveSettingsPanel) liveSettingsPanel = NodeGameMenuSettings::createWithParent(this);
      openPanel(liveSettingsPanel);
      break;
    case kSystemSettings:
      if (!systemSettingsPanel) systemSettingsPanel = NodeGameMenuSystemSettings::createWithParent(this);
      openPanel(systemSettingsPanel);
      break;
    case kProfile:
      // Unlike the neighbouring entries, this hides neither the header nor the page, so closing
      // the profile has just the busy flag to clear.
      showProfilePopup();
      break;
    case kFriends:
      Manager::gotoScene(kFriendSceneId);
      break;
    case kTransfer:
      openTransfer();
      break;
    case kPresentCode:
      setCommonHeaderVisible(false);
      showCodeInputPopup();
      break;
    case kTitle:
      Manager::gotoScene(kTitleSceneId);
      break;
    case kHelp:
      setCommonHeaderVisible(false);
      showHelpPopup();
      break;
    case kTerms:
      setCommonHeaderVisible(false);
      showAgreementPopup();
      break;
    default:
      isMenuBusy = false;
      break;
  }
}

void GameMenuTopScene::onBack(engine::Ref* sender) {
  btnEffect(dynamic_cast<engine::Node*>(sender));
  Manager::gotoScene(kHomeSceneId);
}

void GameMenuTopScene::openPanel(BaseNode* panel) {
  setCommonHeaderVisible(false);
  // The panel covers the page; its buttons stay out of reach meanwhile.
  if (menuPage) menuPage->setVisible(false);
  // A panel that already has a parent must not be added again; the engine allows a node one
  // parent.
  if (!panel || panel->getParent()) return;
  panel->setAnchorPoint(engine::Vec2());
  panel->setPosition(0, 0);
  addChild(panel, kPageZ);
}

// Opens at most one album, from the menu or from the profile. From the menu it replaces the page
// through openPanel; from the profile it is laid over the popup, and the header and page stay as
// they are.
void GameMenuTopScene::openAlbum(bool fromProfile) {
  if (albumPanel) return;
  albumPanel = NodeGameMenuAlbum::createWithParent(this);
  if (!albumPanel) return;
  // Set before the panel is added to the scene, so it is known by the time the panel is entered.
  albumPanel->isFromProfile = fromProfile;
  if (!fromProfile) {
    openPanel(albumPanel);
    return;
  }
  albumPanel->setAnchorPoint(engine::Vec2());
  albumPanel->setPosition(0, 0);
  addChild(albumPanel, kOverProfileZ);
}

// Like the other routers, returns true when the name is its own, which ends the search in
// eventFromView, and false to pass it on.
bool GameMenuTopScene::routeAlbumEvent(const std::string& name) {
  if (name == "backToTopFromAlbum") {
    closePanel(albumPanel);
    restore();
  } else if (name == "onShowAlbumFromProfile") {
    openAlbum(true);
  } else if (name == "backToProfileFromAlbum") {
    // No restore() here: the profile is still open underneath, and freeing the menu would let taps
    // through to the page behind it.
    closePanel(albumPanel);
  } else if (name == "onProfileCharaChanged") {
    // The change is sent to the server first; the views are rebuilt when onPostPartyInfoComplete
    // answers.
    DataServer::getInstance()->postPartyInfo();
  } else if (name == "onPostPartyInfoComplete") {
    // Closes from the top down, the card detail, the album and the old profile, then opens a new
    // profile that is built after the change.
    closeCharaDetailPopup();
    closePanel(albumPanel);
    closeProfilePopup();
    showProfilePopup();
  } else {
    return false;
  }
  return true;
}

bool GameMenuTopScene::routePastRankEvent(const std::string& name) {
  constexpr int kOverProfileZ = 999999999;
  if (name == "onShowPastRankFromProfile") {
    // Returns true although nothing is opened: the event belongs to this router even when the list
    // is already there.
    if (pastRankPanel) return true;
    pastRankPanel = NodeGameMenuPastRank::createWithParent(this);
    if (!pastRankPanel) return true;
    pastRankPanel->setPosition(0, 0);
    addChild(pastRankPanel, kOverProfileZ);
    // The list covers the whole screen: the profile under it takes no tap meanwhile.
    if (engine::Node* profile = getChildByTag(overlay::kProfileTag)) profile->setVisible(false);
  } else if (name == "backToProfileFromPastRank") {
    if (pastRankPanel) pastRankPanel->removeFromParent();
    // Removing the panel releases it, so the pointer must be cleared. Left set, it would dangle
    // and the check above would refuse the next opening.
    pastRankPanel = nullptr;
    if (engine::Node* profile = getChildByTag(overlay::kProfileTag)) profile->setVisible(true);
  } else if (name == "onGetTeamScoreEventSummaryComplete") {
    // An answer that arrives after the list was closed is consumed without effect.
    if (pastRankPanel) pastRankPanel->eventFromView(name, nullptr);
  } else {
    return false;
  }
  return true;
}

void GameMenuTopScene::openItemList() {
  if (!itemListPanel) itemListPanel = NodeGameMenuItemList::createWithParent(this);
  openPanel(itemListPanel);
}

bool GameMenuTopScene::routeItemEvent(const std::string& name) {
  if (name == "backToTopFromItemList") {
    closePanel(itemListPanel);
    closePanel(coinExchangePanel);
    restore();
  } else if (name == "onShowCoinExchange") {
    closePanel(itemListPanel);
    // With an exchange panel already present, a repeated event does not create another.
    if (!coinExchangePanel) {
      coinExchangePanel = NodeGameMenuCoinExchange::createWithParent(this);
      openPanel(coinExchangePanel);
    }
  } else if (name == "onShowItemListFromCoinEx") {
    // The exchange goes before the list comes back, so the two do not lie on top of each other at
    // the same depth.
    closePanel(coinExchangePanel);
    openItemList();
  } else if (name == "onStaminaRecoveredByItem" || name == "onMemberUpedByItem") {
    if (itemListPanel) itemListPanel->eventFromView(name, nullptr);
  } else if (name == "onExchangeUrTicketMini") {
    // The new list shows the new counts at the same scroll position.
    if (itemListPanel) itemListPanel->eventFromView(name, nullptr);
    closePanel(itemListPanel);
    openItemList();
  } else {
    return false;
  }
  return true;
}

// The counterpart of openPanel and of the header hiding in onMenu. A closing event that skips it
// would leave the page hidden or the menu deaf to taps.
void GameMenuTopScene::restore() {
  setCommonHeaderVisible(true);
  if (menuPage) menuPage->setVisible(true);
  isMenuBusy = false;
}

// The time of the rename, which allows the next one only in another calendar month.
void GameMenuTopScene::rememberRename() {
  DataUser* user = DataUser::getInstance();
  FieldMap slot = user->userLogData_get(kRenameSlot);
  // Without a stored slot there is nothing to update, and the rename time is not recorded.
  if (slot.empty()) return;
  slot["VALUE_1"] = std::to_string(engine::Clock::now());
  user->userLogData_update(slot);
  engine::log("onPostUserInfoComplete - 月1回までの変更をセット");
}

// Finds a popup's layer by its tag and the panel inside it by kPanelTag. The result is null when
// the popup is closed or the child is of another type, so callers check it and a late server
// answer is dropped.
BaseNode* GameMenuTopScene::panelOf(int popupTag) {
  engine::Node* layer = getChildByTag(popupTag);
  return layer ? dynamic_cast<BaseNode*>(layer->getChildByTag(kPanelTag)) : nullptr;
}

void GameMenuTopScene::eventFromView(std::string name, engine::Ref* sender) {
  // The routers are asked in this order and the first that accepts ends the handling, so a name
  // they use never reaches the branches below.
  if (routeItemEvent(name) || routeAlbumEvent(name) || routePastRankEvent(name) || routeTransferEvent(name)) return;
  if (name == "onMenu") {
    onMenu(sender);
  } else if (name == "ToTop") {
    onBack(nullptr);
  } else if (name == "backToTopFromSettings") {
    closePanel(liveSettingsPanel);
    restore();
  } else if (name == "onGotoCheckPlay") {
    if (liveSettingsPanel) liveSettingsPanel->eventFromView(name, nullptr);
  } else if (name == "backToTopFromSystemSettings") {
    closePanel(systemSettingsPanel);
    restore();
  } else if (name == "onCloseInfo") {
    closeInfoPopup();
    restore();
  } else if (name == "onGetInfoWebVersionComplete") {
    if (BaseNode* news = panelOf(overlay::kInfoTag)) news->eventFromView(name, nullptr);
  } else if (name == "onCloseHelp") {
    closeHelpPopup();
    restore();
  } else if (name == "onCloseAgreement") {
    closeAgreementPopup();
    restore();
  } else if (name == "onCloseCodeInput" || name == "onPresentCodeReceived") {
    closeCodeInputPopup();
    restore();
  } else if (name == "onSearchServerPresentCodeComplete") {
    if (BaseNode* code = panelOf(overlay::kCodeInputTag)) code->eventFromView(name, nullptr);
  } else if (name == "closeProfilePopup") {
    isMenuBusy = false;
    // A profile opened on the way from the PvP top leads back there when closed; otherwise the
    // menu simply accepts taps again.
    if (DataUser::getInstance()->previousSceneId == kPvpTopSceneId) Manager::gotoScene(kPvpTopSceneId);
  } else if (name == "onCheckUserRegComplete" || name == "onPostUserInfoComplete") {
    // A plate change comes back the same way and is not the month's rename.
    if (name == "onPostUserInfoComplete" && DataServer::getInstance()->userInfoRenamed()) rememberRename();
    if (engine::Node* popup = getChildByTag(overlay::kProfileTag)) {
      // The profile's panel has its own tag, so panelOf, which looks for kPanelTag, cannot be used
      // for it.
      if (auto* profile = dynamic_cast<BaseNode*>(popup->getChildByTag(overlay::kProfilePanelTag))) {
        profile->eventFromView(name, nullptr);
      }
    }
  }
}
