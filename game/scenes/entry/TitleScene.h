// TitleScene: the gate into the game. It shows the title and the version, takes the start
// tap, has the player agree to the terms, offers server-side data saving, hosts the data
// transfer panels (title_transfer.cpp), runs the server check and prepares the local
// database, then goes on to the home screen or the tutorial.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Base.h"

namespace engine {
class EventListenerTouchOneByOne;
}
class BaseNode;

class TitleScene : public Base {
 public:
  static engine::Scene* createScene();

  ~TitleScene() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void tapToStart(engine::Ref* sender);
  void showAgreementConfirmPop(bool isAgreed);
  void normalStep();
  void showDataSavingPop();
  void tapToMigration(engine::Ref* sender);
  void gotoResourceMan(engine::Ref* sender);
  void goNext();
  void setListener();
  void showMigrationPop();
  void showMigrationErrorPop();
  void showMigrationConfirmPop();
  void showMigrationFinishPop();

  static constexpr int kDataSavingTag = 99999963;
  // The name a player's store that could not be read is kept under, until the player has
  // chosen how to go on (a transfer or a new start).
  static constexpr const char* kBrokenStoreKey = "brokenPlayerDataFile";

  int isDataSavingChosen = 0;
  BaseNode* codeInputPanel = nullptr;
  BaseNode* codeErrorPanel = nullptr;
  BaseNode* codeConfirmPanel = nullptr;
  BaseNode* issuePanel = nullptr;
  BaseNode* issueConfirmPanel = nullptr;
  BaseNode* issueCompletePanel = nullptr;
  BaseNode* issueFinishPanel = nullptr;
  bool isPolicyUpdate = false;
  bool isPolicyView = false;

 private:
  void setUpUi();
  void addSmallButtons();
  static bool offersCodeEntry();
  void checkPendingTransfer();
  void playTitleVoice();
  void onServerInfoChecked();
  void prepareDatabase();
  void onSkippedCheck();
  void onPolicyButton(engine::Ref* sender);
  void closeDataSavingPop();
  void setSmallButtonsVisible(bool visible);
  bool onTransferEvent(const std::string& name);
  void executeTransfer();
  template <typename Panel>
  void showPanel(BaseNode*& slot, int z);
  void removePanel(BaseNode*& slot);
  void closeIssuePanels();
  // title_broken_store.cpp: while the player's store cannot be read the title holds, tells
  // the player and offers a transfer code or a new start.
  bool holdForBrokenStore();
  void showBrokenStorePopup();
  void showTransferOfferPopup();
  void askBrokenStore(const char* title, const char* message, const char* yes, const char* no);
  void showStartOverPopup();
  void forgetFinishedPlayer();
  bool onBrokenStoreEvent(const std::string& name);

  std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
  // Repair, terms and transfer code: the column at the lower left.
  std::vector<engine::Node*> smallButtons_;
};
