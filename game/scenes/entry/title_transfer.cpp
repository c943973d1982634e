// TitleScene: the data transfer panels it hosts and the transfer's steps on this device.
// Panels never replace themselves: each slides out with an event, and the title removes it
// and makes the next one.
#include <functional>
#include <map>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "net/DataServer.h"
#include "scenes/entry/NodeGameMenuMigration.h"
#include "scenes/entry/NodeGameMenuMigrationComplete.h"
#include "scenes/entry/NodeGameMenuMigrationConfirm.h"
#include "scenes/entry/NodeGameMigrationConfirm.h"
#include "scenes/entry/NodeGameMigrationError.h"
#include "scenes/entry/NodeGameMigrationInput.h"
#include "scenes/entry/TitleScene.h"

namespace {
constexpr int kTitleSceneId = 1;
constexpr int kResourceManageSceneId = 999;
constexpr int kCodePanelZ = 0;
// One above the code panels, so an issue panel covers a code entry that is still open beneath it.
constexpr int kIssuePanelZ = 1;

// Builds the request both transfer calls share: the code the player entered, read from AppData,
// with the two step marks.
FieldMap transferStep(int finish, int doStep) {
  return {{"MIGRATION_CODE", AppData::getString("inputContinueCode")}, {"FINISH", finish}, {"DO", doStep}};
}
}  // namespace

template <typename Panel>
void TitleScene::showPanel(BaseNode*& slot, int z) {
  // An occupied slot is left alone, so a repeated event cannot stack two panels. To replace a
  // panel, removePanel must come first.
  if (slot) return;
  slot = Panel::createWithParent(this);
  // When creation fails the slot stays null, and a later call can try again.
  if (!slot) return;
  slot->setAnchorPoint({0, 0});
  slot->setPosition({0, 0});
  addChild(slot, z);
}

// Takes the slot by reference to empty it: showPanel refuses a slot that is not null, and the
// handlers test it before use. An empty slot is fine, so callers can remove panels without knowing
// which is open.
void TitleScene::removePanel(BaseNode*& slot) {
  if (!slot) return;
  slot->removeFromParent();
  slot = nullptr;
}

void TitleScene::showMigrationPop() {
  // Each opening of the code entry resets this, including the return from the error panel.
  isSkipResourceDownload = false;
  showPanel<NodeGameMigrationInput>(codeInputPanel, kCodePanelZ);
}

void TitleScene::showMigrationErrorPop() { showPanel<NodeGameMigrationError>(codeErrorPanel, kCodePanelZ); }

void TitleScene::showMigrationConfirmPop() { showPanel<NodeGameMigrationConfirm>(codeConfirmPanel, kCodePanelZ); }

void TitleScene::showMigrationFinishPop() {
  showPopup({{"type", 0},
             {"title", "引き継ぎ完了"},
             {"message", "引き継ぎが完了しました。\nゲームを楽しみください。"},
             {"positiveSelector", "onCloseMigrationFinish"},
             {"positiveBtnTitle", "OK"}});
}

// The local database exists again: the origin's data is fetched and restored into it.
void TitleScene::executeTransfer() { DataServer::getInstance()->postMigrationCode(transferStep(1, 1)); }

void TitleScene::closeIssuePanels() {
  removePanel(issuePanel);
  removePanel(issueConfirmPanel);
  removePanel(issueCompletePanel);
  removePanel(issueFinishPanel);
  removePanel(codeConfirmPanel);
  // The code entry is not removed with the rest; if it is open, its nodes are shown again.
  if (codeInputPanel) codeInputPanel->showNodes("onEndShowNodes");
  // Undoes the hiding done when onGoToMigraion opened the issue panel.
  setCommonHeaderVisible(true);
}

// Finds the handler by the event's exact name. A true result means the event was taken, even if
// its handler does nothing; false leaves it to the caller.
bool TitleScene::onTransferEvent(const std::string& name) {
  using Handler = std::function<void()>;
  const std::map<std::string, Handler> handlers = {
      {"backToTitleFromMigration",
       [this] {
         removePanel(codeInputPanel);
         removePanel(codeErrorPanel);
         removePanel(codeConfirmPanel);
       }},
      {"backToPopupFromMigration",
       [this] {
         // Only the error panel goes; showMigrationPop then brings the code entry back, or keeps
         // one that is still there.
         removePanel(codeErrorPanel);
         showMigrationPop();
       }},
      {"onPostMigrationCodeCheck",
       [this] {
         // The code was accepted, so the entry gives way to the confirmation; nothing is
         // transferred yet.
         removePanel(codeInputPanel);
         showMigrationConfirmPop();
       }},
      {"onPostMigrationCodeDo",
       [this] {
         removePanel(codeConfirmPanel);
         // Both marks are stored before the scene changes, so they are in AppData when the
         // resource scene opens.
         AppData::setBool("isNeedToCheckResourceManage", true);
         AppData::setBool("isNeedToCheckResourceManage4migration", true);
         Manager::gotoScene(kResourceManageSceneId);
       }},
      {"onPostMigrationCodeError",
       [this] {
         // A refused code cannot be carried out: were the confirmation kept, the next start
         // would delete this device's data and then ask for a transfer the server refuses.
         AppData::setBool("isMigrationDo", false);
         // The refusal can come while either panel is up, so both are removed before the error
         // shows.
         removePanel(codeInputPanel);
         removePanel(codeConfirmPanel);
         showMigrationErrorPop();
       }},
      {"onPostMigrationCodeDone", [] { DataServer::getInstance()->postMigrationFinish(transferStep(1, 1)); }},
      {"onPostMigrationCodeFinish",
       [this] {
         // Cleared only now that the finish has been answered. While it is set, holdForBrokenStore
         // does not hold the title, since the store is about to be replaced.
         AppData::setBool("isMigrationDo", false);
         // The data came back: a store kept unreadable before needs no more word.
         AppData::setString(kBrokenStoreKey, "");
         // The user's status and rank data are set again before the notice; closing the notice
         // then enters the title scene anew.
         DataUser::getInstance()->setUserStatus();
         DataUser::getInstance()->setUserRankData();
         showMigrationFinishPop();
       }},
      {"onCloseMigrationFinish", [] { Manager::gotoScene(kTitleSceneId); }},
      {"onCheckMigratedComplete",
       [this] {
         showPopup({{"type", 0},
                    {"title", "引き継ぎ完了"},
                    {"message", "引き継ぎ完了を確認いたしました。この端末のデータを初期化致しました。"},
                    {"positiveSelector", "onCheckMigratedFinish"},
                    {"positiveBtnTitle", "OK"}});
       }},
      {"onCheckMigratedFinish", [this] { goNext(); }},
      {"onCheckMigratedNone", [this] { goNext(); }},
      {"onCofirmYes",
       [this] {
         // The slot holds a plain BaseNode, so the cast finds the panel that has onConfirm. It
         // gives null for an empty slot too, and the event is then dropped.
         if (auto* confirm = dynamic_cast<NodeGameMenuMigrationConfirm*>(issueConfirmPanel)) confirm->onConfirm();
       }},
      {"nextFromMigration",
       [this] {
         removePanel(issuePanel);
         showPanel<NodeGameMenuMigrationConfirm>(issueConfirmPanel, kIssuePanelZ);
       }},
      {"completeMigration", [] {}},
      {"onPostUserDataComplete",
       [this] {
         engine::log("onPostUserDataComplete -----------");
         // The confirmation stays up until the data has been posted. If the post fails,
         // backToTopFromMigration closes the issue panels instead.
         removePanel(issueConfirmPanel);
         showPanel<NodeGameMenuMigrationComplete>(issueCompletePanel, kIssuePanelZ);
       }},
      {"finishMigration",
       [this] {
         removePanel(issueCompletePanel);
         showPanel<NodeGameMenuMigrationFinish>(issueFinishPanel, kIssuePanelZ);
       }},
      {"backToSplashFromMigration",
       [this] {
         removePanel(issueFinishPanel);
         Manager::gotoScene(kTitleSceneId);
       }},
      {"backToMigrationFromMigration",
       [this] {
         removePanel(issueConfirmPanel);
         showPanel<NodeGameMenuMigration>(issuePanel, kIssuePanelZ);
       }},
      {"onPostUserDataNgSend", [this] { onTransferEvent("backToTopFromMigration"); }},
      {"onGoToMigraion",
       [this] {
         showPanel<NodeGameMenuMigration>(issuePanel, kIssuePanelZ);
         // The common header stays hidden while the issue panels follow one another;
         // closeIssuePanels shows it again.
         setCommonHeaderVisible(false);
       }},
      {"backToTopFromMigration", [this] { closeIssuePanels(); }},
      {"onDataSavingStart", [] { NodeGameMenuMigration::startDataSaving(); }},
      {"onDataSavingCancel",
       [this] {
         if (issuePanel) issuePanel->eventFromView("onDataSavingCancel", nullptr);
       }},
      {"onPostDataBackupComplete",
       [this] {
         // With the value 1 the panel stays and only the PIN is fetched. Otherwise the panel is
         // removed and made again, since showPanel would leave the old one in its slot.
         if (isDataSavingChosen == 1) {
           getUserPinCode();
           return;
         }
         removePanel(issuePanel);
         showPanel<NodeGameMenuMigration>(issuePanel, kIssuePanelZ);
       }},
  };
  const auto handler = handlers.find(name);
  if (handler == handlers.end()) return false;
  // The table is local to this call, so a handler may raise another event, as the failed post
  // does, and that call builds its own.
  handler->second();
  return true;
}
