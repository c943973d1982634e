/*
 * Steers the lesson hub by event names: panels report what happened, and the scene opens, hides or
 * removes panels in answer. A name is offered to the menu, party, lesson and growth routers in
 * turn until one accepts it. The panel members serve as the record of what is open, and null tests
 * on them guard many of the branches. Growth actions also pass through a chain of server answers,
 * where growthChainPanel and currentPanel together decide whether the last answer may start an
 * animation.
 */
#include "scenes/lesson/GameLessonTopScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/lesson/NodeGameLessonAnimation.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "scenes/lesson/NodeGameLessonEvolveList.h"
#include "scenes/lesson/NodeGameLessonLessonBase.h"
#include "scenes/lesson/NodeGameLessonLimitBreak.h"
#include "scenes/lesson/NodeGameLessonLimitBreakItemList.h"
#include "scenes/lesson/NodeGameLessonMemberList.h"
#include "scenes/lesson/NodeGameLessonPartyPosChange.h"
#include "scenes/lesson/NodeGameLessonPartyTop.h"
#include "scenes/lesson/NodeGameLessonTop.h"

namespace {

constexpr int kLessonTopVoice = 1;
constexpr const char* kWideBackdrop = "image/bg/bg_x1.png";
constexpr const char* kBackground = "image/bg/bg9.png";
constexpr int kPartySlots = 8;
constexpr int kAnimationZ = 3;

// List modes the hub opens the member list in.
enum ListMode { kPartyMember = 1, kLessonBaseMode = 2, kEvolveMode = 4, kSaleMode = 5, kLimitBreakMode = 7 };

}  // namespace

engine::Scene* GameLessonTopScene::createScene() { return createSceneWith<GameLessonTopScene>(); }

GameLessonTopScene::~GameLessonTopScene() = default;

bool GameLessonTopScene::init() {
  if (!Base::init()) return false;
  currentPanel = kMenu;
  DataUser::getInstance()->setJoinUserCharaData();
  return true;
}

void GameLessonTopScene::setUpUi() {
  addBackdrop(kWideBackdrop, kBackground);
  addLeader(kLessonTopVoice);
  open(menu);
  showCommonHeader();
  showHomeBtn();
  DataServer::getInstance()->postPurchaseSummary();
}

// Brings back a panel that was hidden rather than removed. A null panel is ignored, so a back
// event whose target is gone does nothing here.
void GameLessonTopScene::slideIn(BaseNode* panel) {
  if (!panel) return;
  // Its parts stand where its slide-out left them.
  panel->setVisible(true);
  panel->showNodes("onEndShowNodes");
}

void GameLessonTopScene::menuComesBack() {
  slideIn(menu);
  showLeaderCharaImg();
  setCommonHeaderVisible(true);
}

// The mode travels through DataUser rather than as an argument, and is stored before the list is
// opened. A list that is already open is kept and not built again.
void GameLessonTopScene::openCharaList(int mode) {
  DataUser::getInstance()->charaListMode = mode;
  if (!charaList) open(charaList);
  currentPanel = kCharaList;
}

// More than one list can exist at a time, since the partner list opens while the base card list
// stays hidden beneath it. Each existing one is told, so that a hidden list is not left out.
void GameLessonTopScene::onCharaFavorite(bool favorite, int userCharaId) {
  engine::log(favorite ? "userCharaId[%d] ON!!!" : "userCharaId[%d] OFF", userCharaId);
  if (charaList) charaList->onCharaFavorite(favorite, userCharaId);
  if (materialList) materialList->onCharaFavorite(favorite, userCharaId);
  if (memberList) memberList->onCharaFavorite(favorite, userCharaId);
}

// The home button only silences voice and meter sound here. For other names the chain stops at the
// first router that returns true, and a name that none of them knows has no effect.
void GameLessonTopScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "hideLeaderCharaImg") {
    hideLeaderCharaImg();
  } else if (name == "onHomeBtn") {
    Manager::stopVOICE();
    Manager::stopMeterSE();
  } else if (!routeMenu(name) && !routeParty(name) && !routeLesson(name)) {
    routeGrowth(name);
  }
}

bool GameLessonTopScene::routeMenu(const std::string& name) {
  const bool isList = name == "onLesson" || name == "onEvolve" || name == "onSale" || name == "onLimitBreak";
  if (isList) {
    menu->setVisible(false);
    // The last alternative can only be onLimitBreak, because isList admits just four names. A name
    // added to isList needs its own mode here, or it would open the limit break list.
    openCharaList(name == "onLesson" ? kLessonBaseMode : name == "onEvolve" ? kEvolveMode
                                                       : name == "onSale"   ? kSaleMode
                                                                            : kLimitBreakMode);
    setCommonHeaderVisible(false);
  } else if (name == "backToPartyTopFromLesson" || name == "backToPartyTopFromEvolve" ||
             name == "backToPartyTopFromSale" || name == "backToPartyTopFromLimitBreak") {
    // One member serves the list in all four modes, so their back events share this path.
    remove(charaList);
    menuComesBack();
  } else if (name == "onList") {
    menu->setVisible(false);
    if (!memberList) open(memberList);
    setCommonHeaderVisible(false);
    currentPanel = kMemberList;
  } else if (name == "backToPartyTopFromMemberList") {
    remove(memberList);
    menuComesBack();
  } else if (name == "onSaleConfirmed") {
    if (charaList) charaList->onSaleConfirmed();
  } else {
    return false;
  }
  return true;
}

bool GameLessonTopScene::routeParty(const std::string& name) {
  if (name == "onParty") {
    menu->setVisible(false);
    open(partyTop);
    setCommonHeaderVisible(false);
    currentPanel = kParty;
  } else if (name == "backToTopFromParty") {
    remove(partyTop);
    menuComesBack();
  } else if (name == "onPosChange") {
    // The position editor opens over the party panel, which is not hidden here; its back event
    // therefore only removes the editor and slides nothing in.
    open(posChange, 2);
    currentPanel = kPosChange;
  } else if (name == "backToPartyTopFromPosChange") {
    remove(posChange);
  } else if (name == "onCharaList") {
    openCharaList(kPartyMember);
  } else if (name == "backToPartyTopFromCharaList") {
    remove(charaList);
    slideIn(partyTop);
  } else if (name == "updateParty") {
    engine::log("updateParty============");
    if (partyTop) partyTop->updateParty();
  } else if (name == "onTeamReset") {
    onTeamReset();
  } else {
    return false;
  }
  return true;
}

bool GameLessonTopScene::routeLesson(const std::string& name) {
  DataUser* user = DataUser::getInstance();
  if (name == "onLessonBaseSelected") {
    charaList->setVisible(false);
    // The partner selection lives in DataUser and outlasts the lesson panel, so it is emptied
    // before the panel opens. Otherwise a new base card would start with the cost, experience and
    // partners chosen for an earlier one.
    user->lessonCoinCost = 0;
    user->lessonMaterialExp = 0;
    user->lessonMaterialCount = 0;
    user->lessonMaterialCharaIds.clear();
    open(lessonBase);
    currentPanel = kLesson;
  } else if (name == "backToCharaListFromLessonBase") {
    remove(lessonBase);
    growthChainPanel = -1;
    slideIn(charaList);
  } else if (name == "onLessonSozaiSelect") {
    lessonBase->setVisible(false);
    // The partner list is a second object of the same class as the base card list, which stays
    // alive and hidden meanwhile.
    user->charaListMode = 3;
    if (!materialList) open(materialList);
    currentPanel = kMaterials;
  } else if (name == "backToLessonBaseFromSozaiSelect") {
    remove(materialList);
    // The list keeps the partners chosen up to its back button: the lesson shows them, as
    // its button spends them.
    lessonBase->updateSozaiInfo();
    lessonBase->setBaseCharaInfo();
    slideIn(lessonBase);
    // The growth chain relies on this value. If it stayed at kMaterials, a lesson begun now would
    // record kMaterials, the final answer would match it, and no branch would start the animation.
    currentPanel = kLesson;
  } else if (name == "updateListByLessonSozaiSelect") {
    lessonBase->updateSozaiInfo();
    lessonBase->setBaseCharaInfo();
  } else if (name == "onLessonConfirmed") {
    if (lessonBase) lessonBase->doLesson();
  } else if (name == "updateListByLesson" || name == "updateListByLimitBreak") {
    // The card list is still held while a growth panel is in front, so it is refreshed in place
    // before the player returns to it.
    if (charaList) charaList->updateList();
  } else {
    return false;
  }
  return true;
}

bool GameLessonTopScene::routeGrowth(const std::string& name) {
  if (name == "onEvolveCharaSelected") {
    charaList->setVisible(false);
    open(evolveList);
    currentPanel = kEvolve;
  } else if (name == "backToCharaListFromEvolve") {
    remove(evolveList);
    // Going back leaves currentPanel at kEvolve, so clearing the chain is what keeps a late answer
    // from matching and starting an animation.
    growthChainPanel = -1;
    slideIn(charaList);
  } else if (name == "onPostDeletedCharaComplete") {
    engine::log("#123-3");
    // The middle link of the chain: once the deleted cards are answered, the party is requested,
    // and that answer leads to onPostPartyInfoComplete.
    DataServer::getInstance()->postPartyInfo();
  } else if (name == "onPostPartyInfoComplete") {
    onPostPartyInfoComplete();
  } else if (name == "gotoLessonAnimation" || name == "gotoLimitBreakAnimation") {
    // The home button and the panel in front stay hidden beyond the end of the animation. Its end
    // event removes only the animation, and onCloseLessonResult shows both again.
    open(animation, kAnimationZ);
    setHomeBtnVisible(false);
    setGrowthPanelVisible(false);
  } else if (name == "endLessonAnimation") {
    remove(animation);
  } else if (name == "onCloseLessonResult") {
    setHomeBtnVisible(true);
    setGrowthPanelVisible(true);
  } else if (name == "onLimitBreakBaseSelected") {
    charaList->setVisible(false);
    // Any limit break panel still held is dropped first, so the newly chosen base card gets a
    // fresh one.
    remove(limitBreak);
    open(limitBreak);
    currentPanel = kLimitBreak;
  } else if (name == "backToCharaListFromLimitBreak") {
    // With no panel to close, the event still counts as handled, but the list is not slid in a
    // second time.
    if (!limitBreak) return true;
    remove(limitBreak);
    growthChainPanel = -1;
    slideIn(charaList);
  } else if (name == "onLimitBreakConfirmed") {
    if (limitBreak) limitBreak->eventFromView(name, nullptr);
  } else if (name == "onLimitBreakItemList") {
    charaList->setVisible(false);
    open(limitBreakItemList);
    setHomeBtnVisible(false);
  } else if (name == "backToLimitBreakList") {
    if (!limitBreakItemList) return true;
    remove(limitBreakItemList);
    slideIn(charaList);
    setHomeBtnVisible(true);
  } else {
    return false;
  }
  return true;
}

// The chain's last completion starts the animation of the panel that began the chain, and
// only while that panel is still in front: an answer that comes after the player has left
// it (or one for a party change) draws and writes nothing.
void GameLessonTopScene::onPostPartyInfoComplete() {
  // The mark is taken and cleared before the comparison, so one chain starts at most one
  // animation. A later answer finds -1, which equals no Panel value.
  const int chainPanel = growthChainPanel;
  growthChainPanel = -1;
  if (chainPanel != currentPanel) return;
  if (currentPanel == kEvolve && evolveList && charaList) {
    // The list takes in the evolved card before it slides back, and the evolution panel goes
    // before the animation opens. The event then runs through the scene's own router, which opens
    // the animation and hides the list again.
    charaList->updateList();
    remove(evolveList);
    slideIn(charaList);
    eventFromView("gotoLessonAnimation", nullptr);
  } else if (currentPanel == kLimitBreak && limitBreak) {
    limitBreak->gotoAnimation();
  } else if (currentPanel == kLesson && lessonBase) {
    lessonBase->gotoAnimation();
  }
}

// The panel in front stays under the full-screen animation and result, out of sight and
// out of reach until the result closes.
void GameLessonTopScene::setGrowthPanelVisible(bool visible) {
  // During an evolution currentPanel is still kEvolve although that panel is already removed, so
  // the last alternative picks the card list now in front. The casts give the three pointer types
  // a common one, which the conditional operator needs.
  BaseNode* panel = currentPanel == kLesson ? static_cast<BaseNode*>(lessonBase)
                    : currentPanel == kLimitBreak ? static_cast<BaseNode*>(limitBreak)
                                                  : static_cast<BaseNode*>(charaList);
  if (panel) panel->setVisible(visible);
}

void GameLessonTopScene::onTeamReset() {
  DataUser* user = DataUser::getInstance();
  FieldMap party = user->userParty_get(user->selectedMainPartyId);
  // The columns count from 1, so this writes 0 to CHARA_ID_1 through CHARA_ID_8 and leaves the
  // other fields of the row as they were. The row goes back to DataUser before the party panel is
  // told to update.
  for (int slot = 1; slot <= kPartySlots; ++slot) party["CHARA_ID_" + std::to_string(slot)] = 0;
  user->userParty_update(party);
  if (partyTop) partyTop->updateParty();
}
