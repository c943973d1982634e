// NodeGameMenuMigration: the issue panel of a data transfer. It offers server-side data
// saving (or, once saving is on, the PIN) and, when the transfer can be used, the button
// that goes on to the confirm panel; a transfer received less than seven days ago says when
// the next one is possible.
#pragma once

#include <string>

#include "scenes/entry/NodeMigrationPanel.h"

class NodeGameMenuMigration : public NodeMigrationPanel {
 public:
  static NodeGameMenuMigration* createWithParent(Base* scene);
  explicit NodeGameMenuMigration(Base* scene) : NodeMigrationPanel(scene) {}
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void onBack(engine::Ref* sender);
  void onPinCode(engine::Ref* sender);
  void onDataSaving(engine::Ref* sender);
  void onOK(engine::Ref* sender);
  void onCancel(engine::Ref* sender);
  void onMenu(engine::Ref*) {}

  // The issue or saving button was used and its answer is awaited.
  bool isActing = false;

  // The player said yes to data saving: it is on from now, and the server keeps a backup.
  static void startDataSaving();
  // The notice on a card of a transfer received less than seven days ago.
  static std::string waitingText(int64_t transferDone);

 private:
  void setUpUi();
  void addSavingCard(float x);
  void addTransferCard(float x);
};
