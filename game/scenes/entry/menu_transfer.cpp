// GameMenuTopScene: the data transfer it opens from the menu page. Each panel slides out with
// an event; the scene removes it and lays the next one, as the title does with the same panels.
#include <functional>
#include <map>

#include "core/Manager.h"
#include "engine/Log.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/entry/NodeGameMenuMigration.h"
#include "scenes/entry/NodeGameMenuMigrationComplete.h"
#include "scenes/entry/NodeGameMenuMigrationConfirm.h"

namespace {
constexpr int kTitleSceneId = 1;
}  // namespace

template <typename Panel>
void GameMenuTopScene::openTransferPanel(Panel*& panel) {
  // A panel that already exists is opened again rather than made a second time.
  if (!panel) panel = Panel::createWithParent(this);
  openPanel(panel);
}

void GameMenuTopScene::openTransfer() { openTransferPanel(issuePanel); }

// Goes through all four slots, so the caller need not know which step of the transfer was showing.
void GameMenuTopScene::closeTransferPanels() {
  closePanel(issuePanel);
  closePanel(issueConfirmPanel);
  closePanel(issueCompletePanel);
  closePanel(issueFinishPanel);
}

// Looks the event up by its exact name, runs its handler and returns true; false leaves the event
// to the caller. An entry with an empty body still counts as handled.
bool GameMenuTopScene::routeTransferEvent(const std::string& name) {
  using Handler = std::function<void()>;
  const std::map<std::string, Handler> handlers = {
      {"onDataSavingStart", [] { NodeGameMenuMigration::startDataSaving(); }},
      {"onDataSavingCancel",
       [this] {
         // The panel handles the cancel itself; with no issue panel open the event is taken and
         // dropped.
         if (issuePanel) issuePanel->eventFromView("onDataSavingCancel", nullptr);
       }},
      {"onPostDataBackupComplete",
       [this] {
         // The new issue panel shows the saving as started, with its PIN button.
         closePanel(issuePanel);
         openTransferPanel(issuePanel);
         getUserPinCode();
       }},
      {"onPostDataBackupNgSend", [] {}},
      {"onCofirmYes",
       [this] {
         // The answer can arrive when the confirmation is no longer there, so the slot is checked
         // first.
         if (issueConfirmPanel) issueConfirmPanel->onConfirm();
       }},
      {"nextFromMigration",
       [this] {
         // The old panel is closed before the next one opens; the other steps keep this order too.
         closePanel(issuePanel);
         openTransferPanel(issueConfirmPanel);
       }},
      {"completeMigration", [] {}},
      {"onPostUserDataComplete",
       [this] {
         engine::log("onPostUserDataComplete -----------");
         closePanel(issueConfirmPanel);
         openTransferPanel(issueCompletePanel);
       }},
      {"finishMigration",
       [this] {
         closePanel(issueCompletePanel);
         openTransferPanel(issueFinishPanel);
         // The busy mark is lifted once the last panel has been opened, and again on the way back
         // to the title.
         isMenuBusy = false;
       }},
      {"backToSplashFromMigration",
       [this] {
         closePanel(issueFinishPanel);
         Manager::gotoScene(kTitleSceneId);
         isMenuBusy = false;
       }},
      {"backToMigrationFromMigration",
       [this] {
         closePanel(issueConfirmPanel);
         openTransferPanel(issuePanel);
       }},
      {"backToTopFromMigration",
       [this] {
         closeTransferPanels();
         // Runs after the panels are closed. A failed send of the user data ends here as well,
         // because its handler raises this same event.
         restore();
       }},
      {"onPostUserDataNgSend", [this] { eventFromView("backToTopFromMigration", nullptr); }},
  };
  const auto handler = handlers.find(name);
  if (handler == handlers.end()) return false;
  handler->second();
  return true;
}
