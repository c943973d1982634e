// NodeGameMigrationInput: where a player types the transfer code from the old device. OK
// sends the code for checking; after the tutorial it also leads to issuing a code. With
// the server's transfer switch off it only says so.
#pragma once

#include "engine/EditBox.h"
#include "scenes/entry/NodeMigrationPanel.h"

class NodeGameMigrationInput : public NodeMigrationPanel, public engine::EditBoxDelegate {
 public:
  static constexpr int kMaxCodeLength = 32;

  static NodeGameMigrationInput* createWithParent(Base* scene);
  explicit NodeGameMigrationInput(Base* scene) : NodeMigrationPanel(scene) {}
  bool init() override;

  void onOK(engine::Ref* sender);
  void onCancel(engine::Ref* sender);
  void onGotoMigration(engine::Ref* sender);
  void onMenu(engine::Ref*) {}

  void editBoxEditingDidBegin(engine::EditBox* editBox) override;
  void editBoxEditingDidEnd(engine::EditBox* editBox) override;
  void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
  void editBoxReturn(engine::EditBox* editBox) override;

  engine::EditBox* codeEditBox = nullptr;

 private:
  void setUpEntry();
  void setUpSwitchedOff();
};
