// Base: the game layer of every screen. A screen is an engine scene whose child at index 1
// (after the default camera) is one Base-derived layer; panels, popups, indicators and
// headers hang below it, and everything that talks to the screen goes through
// eventFromView. Split by topic: base.cpp (skeleton, event bus, running screen),
// base_effects.cpp (tap effect, slides, masks, touch effect), base_home_button.cpp,
// base_popups.cpp (general popup), base_panel_popups.cpp (incl. the song detail), base_alert.cpp (communication-error alert),
// base_indicators.cpp (loading and download indicators), base_server.cpp (server
// information, resource chain, download completions), base_memorial.cpp, base_pin.cpp,
// base_comment_lock.cpp (the lock while a dorm girl talks), base_headers.cpp (common and
// mini header), base_purchase.cpp, base_chara_large.cpp (the large card picture),
// base_profile.cpp, base_normal_ranking.cpp, base_rank_up.cpp, base_shop_popups.cpp, base_stamina.cpp (stamina recovery), base_item_use.cpp
// (item-use popups).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Variant.h"
#include "engine/Scene.h"
#include "framework/OverlayTags.h"

class BaseNode;
class NodeHakoniwa;
class ScreenLink;
class ServerInfoCheck;

namespace engine {
class WorkerThread;
}

class Base : public engine::Layer {
 public:
  // A retry the communication-error alert runs on its target.
  using RetryMethod = void (engine::Ref::*)();

  static engine::Scene* createScene();
  // The scene factory every screen class shares: a new scene whose child 1 is a new T.
  template <typename T>
  static engine::Scene* createSceneWith();

  // The Base layer of the engine's running scene (the incoming one while a transition
  // runs); nullptr when there is no running screen.
  static Base* getRunningBase();
  // The Base layer of a scene: its child at index 1, or nullptr when that is not a Base.
  static Base* baseOf(engine::Scene* scene);

  ~Base() override;
  virtual bool init();
  void onEnter() override;

  // The event bus: panels, popups, the server client and the life cycle report here.
  virtual void eventFromView(std::string name, engine::Ref* sender);
  virtual void onCharaFavorite(bool favorite, int charaId);

  void getSize();
  engine::Vec2 gcp(const std::string& name);

  // Effects and moves (base_effects.cpp).
  void btnEffect(engine::Node* node);
  void moveInLeft(engine::Node* node);
  void moveInRight(engine::Node* node);
  void moveOutLeft(engine::Node* node);
  void moveOutRight(engine::Node* node);
  void showTopBottomMask(const engine::Color4B& color);
  void touchEffect(const engine::Vec2& point);
  void touchEffect(const engine::Vec2& point, int rate);
  void setTouchEffectDisable();

  // Server information, resource chain and downloads (base_server.cpp).
  void getServerInfo();
  void checkServerInfo();
  void getServerResources();
  void checkAfterDownloadTask();
  // Makes sure the memorial photo of a card is on the device, downloading it when missing.
  void checkPhotoImage(int charaId, int status);
  // The memorial-story update on a worker; "onCheckAndUpdateUserMemorialStoryStatusComplete"
  // follows, unless the screen has gone first (base_memorial.cpp).
  void checkMemorialStoryStatus();

  // The large card picture over the screen, fading in (base_chara_large.cpp).
  void showCharaLargePopup(int charaId, int evolution);
  // The card detail popup (base_chara_detail.cpp); OK or back sends "onCloseCharaDetailPopup".
  void showCharaDetailPopup(FieldMap params);
  void closeCharaDetailPopup();

  // Home button (base_home_button.cpp).
  void showHomeBtn();
  void setHomeBtnVisible(bool visible);

  // Common header and mini header (base_headers.cpp).
  void showCommonHeader();
  void showCommonHeader(const engine::Vec2& offset);
  void setCommonHeaderVisible(bool visible);
  void setCommonHeaderPurchaseHide();
  void showCommonMiniHeader();
  void showCommonMiniHeader(const engine::Vec2& offset);
  void commonMiniHeaderAnimation(bool show);

  // A player's profile as a popup, and the choice of the card on the own profile page
  // (base_profile.cpp).
  void showProfilePopup();
  void showProfilePopup(FieldMap record);
  void closeProfilePopup();
  void showProfileMemberChangePopup(FieldMap params);

  // A song's rankings: the paging names of the ranking buttons and panel, and the arrived
  // pages, which open the panel or redraw it (base_normal_ranking.cpp).
  void normalRankingEvent(std::string name, engine::Ref* sender);

  // The rank-up popup for a rise from rank to rank + 1 (base_rank_up.cpp).
  // The rank-up popup from rank to rank + 1; closed runs after its OK.
  void showRankUpPop(int rank, std::function<void()> closed = {});

  // The jewel purchase popup, the purchase starters of the shop screens, which record the
  // product and hand it to the shop's hidden purchase node, and the purchase log
  // (base_purchase.cpp).
  void showPurchasePopup();
  void closePurchasePopup();
  void showShopPurchasePopup(const std::string& productId);
  void showCampaignPurchasePopup(const std::string& productId, int campaignId, int subId);
  void showSpCampaignPurchasePopup(const std::string& productId, int campaignId, int subId);
  void showLoginPurchasePopup(const std::string& productId, int campaignId, int subId);
  void closeShopPurchasePopup();
  void closeCampaignPurchasePopup();
  void closeSpCampaignPurchasePopup();
  void closeLoginPurchasePopup();
  void sendPurchaseLog(FieldMap record);
  // The store has answered a purchase: the flag stays set only while the jewel popup is open.
  void onPurchaseEnded();
  void onEndLoginPurchase();

  // Popups hosting a shop panel, and the first draw's keep-or-retry popup of the tutorial
  // (base_shop_popups.cpp).
  void showPremiumShopPopup();
  void closePremiumShopPopup();
  void showLoginPurchaseShopPopup();
  void closeLoginPurchaseShopPopup();
  void showGachaScratchPop(int scratchGachaId);
  void closeGachaScratchPop();
  void showResetMarathonPop(int charaId, int evolution);
  void closeResetMarathonPop();

  // Stamina recovery by jewels or items (base_stamina.cpp). Mode 1 comes from the PvP party
  // selection, which offers jewels only to a player who holds enough.
  void showStaminaRecoverWayPopup(int mode);
  void showStaminaRecoverPopup(int mode);
  void showUseStaminaRecoverItemPopup(int itemId);
  void showMultiUseStaminaRecoverItemPopup(int itemId);
  void setMusrStaminMeter();
  void closeStaminaRecoverWayPopup();
  void closeStaminaRecoverPopup();
  void closeUseStaminaRecoverItemPopup();
  void closeMultiUseStaminaRecoverItemPopup();

  // Item-use popups: the member-box item, the member limit for jewels, the item list of one
  // kind, the jewel shortage and the jewel breakdown (base_item_use.cpp).
  void showUseBoxUpItemPopup(int itemId);
  void showMemberUpPopup();
  void showUseItemListPopup(int kind);
  void showToBuyPopup();
  void showJewelBreakDownPopup(FieldMap params);
  void closeUseBoxUpItemPopup();
  void closeMemberUpPopup();
  void closeUseItemListPopup();
  void closeToBuyPopup();
  void closeJewelBreakDownPopup();

  // General popup (base_popups.cpp).
  void showPopup(FieldMap params);
  void closePopup();

  // Popups holding a panel (base_panel_popups.cpp). Their panels report "onCloseInfo",
  // "onCloseHelp", "onCloseCodeInput" and "onCloseAgreement"; the review panel closes itself.
  void showInfoPopup();
  void closeInfoPopup();
  void showHelpPopup();
  void closeHelpPopup();
  void showCodeInputPopup();
  void closeCodeInputPopup();
  void showAgreementPopup();
  void closeAgreementPopup();
  void showReviewPopup();
  void closeReviewPopup();
  // The song-detail popup for params "MUSIC_ID"; a second open while it is up does nothing.
  void showMusicDetailPopup(FieldMap params);
  void closeMusicDetailPopup();

  // The user id and PIN popup (base_pin.cpp): getUserPinCode asks the server for the PIN,
  // whose answer opens the popup; its OK sends "onCloseUserPinCodePop".
  void getUserPinCode();
  void showUserPinCodePop();
  void closeUserPinCodePop();

  // The memorial story frames (base_memorial.cpp): a card's chapters and the player, each on
  // an opaque layer that takes every touch, once at a time.
  void showMemorialStoryDetail(FieldMap card);
  void closeMemorialStoryDetail();
  void showMemorialStory();
  void closeMemorialStory();

  // Locks the screen while a dorm girl talks; the next touch ends the talk and grants its
  // experience towards the common header (or the mini header's place) (base_comment_lock.cpp).
  void toLockCommenting(bool useCommonHeader);

  // Communication-error alert (base_alert.cpp).
  void showAlertPopup(engine::Ref* target, RetryMethod method, int type);
  void showAlertPopup(engine::Ref* target, RetryMethod method, int type, const std::string& detail);
  void closeAlertPopup();
  // The device could not store something (a full disk): said so, and retry runs when the
  // player taps the button.
  void showStorageFullPopup(std::function<void()> retry);

  // Loading and download indicators (base_indicators.cpp).
  void showLoading();
  void showLoading(int kind);
  void showDownloading();
  void showDownloading(bool withChara);
  void closeLoading();
  void closeLoading(bool quiet);
  void updateLoadingProgress(float dt);

  engine::Size visibleSize;
  engine::Vec2 visibleOrigin;
  engine::Vec2 headerPosition;
  engine::Vec2 miniHeaderPosition;
  // While set, the server-information check downloads nothing and answers at once.
  bool isSkipResourceDownload = false;
  int resourcePackageIndex = 0;
  int afterDownloadTask = 0;
  int clearCountRankingOffset = 0;
  int highScoreRankingOffset = 0;
  BaseNode* normalRankingList = nullptr;
  bool isCharaLargePopupOpen = false;
  engine::Node* detailCardNormal = nullptr;
  engine::Node* detailCardEvolved = nullptr;
  engine::Node* detailToEvolvedButton = nullptr;
  engine::Node* detailToNormalButton = nullptr;
  engine::Node* detailProtectButton = nullptr;
  int detailFavorite = 0;
  bool isPopupOpen = false;
  bool isPurchasePopupOpen = false;
  bool isProfilePopupOpen = false;
  bool isReviewPopupOpen = false;
  bool isAlertOpen = false;
  bool isScratchPopupOpen = false;
  bool isMemorialDetailOpen = false;
  bool isMemorialStoryOpen = false;
  bool isMusicDetailOpen = false;
  engine::Node* loadingLabel = nullptr;
  // The multi-item stamina recovery while it is open.
  int multiUseCount = 0;
  int multiUseRecoverTotal = 0;
  engine::Node* multiUseCountLabel = nullptr;
  engine::Node* multiUseRestLabel = nullptr;
  engine::Node* staminaAfterLabel = nullptr;
  engine::Node* staminaMaxLabel = nullptr;
  float staminaMeterRight = 395;
  float staminaMeterY = 282;
  float staminaMeterLabelWidth = 110;
  float staminaMeterLabelHeight = 30;
  engine::Node* staminaMeterBar = nullptr;
  engine::Node* staminaMeterOverBar = nullptr;
  engine::Node* multiUseMinusButton = nullptr;
  engine::Node* multiUsePlusButton = nullptr;
  bool isLeaving = false;
  std::map<std::string, engine::Vec2> positionTable;
  FieldMap popupParams;
  int introduceCharaIndex = 0;

 protected:
  Base();

 private:
  // The alert frame with its heading, body and one button, which closes it and runs onOk.
  void openAlert(const std::string& heading, const std::string& body, std::function<void()> onOk);
  void buildPopupKind(engine::Node* content, const FieldMap& params);
  void addPopupButtons(engine::Node* content, const FieldMap& params);
  void onPopupButton(int action);
  void startPurchase(int screenType, const std::string& productId, int campaignId, int subId, int nodeTag);
  void stepMultiUse(int step);
  void showMultiUseCount();
  void showMultiUsePlus(bool shown);
  void grantCommentExp(NodeHakoniwa& panel, bool useCommonHeader);
  ServerInfoCheck& serverInfoCheck();

  void sendPhotoImageDownloaded();

  int multiUseHeld_ = 0;
  int multiUseValue_ = 0;
  std::unique_ptr<ScreenLink> screenLink_;
  std::unique_ptr<ServerInfoCheck> serverInfoCheck_;
  std::unique_ptr<engine::WorkerThread> memorialWorker_;
};

template <typename T>
engine::Scene* Base::createSceneWith() {
  engine::Scene* scene = engine::Scene::create();
  T* layer = new T();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}
