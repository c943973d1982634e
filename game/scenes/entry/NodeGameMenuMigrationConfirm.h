// NodeGameMenuMigrationConfirm: the notes of a data transfer and its last question; yes
// uploads the whole local database, and the server's answer brings the code.
#pragma once

#include "scenes/entry/NodeMigrationPanel.h"

class NodeGameMenuMigrationConfirm : public NodeMigrationPanel {
 public:
  static NodeGameMenuMigrationConfirm* createWithParent(Base* scene);
  explicit NodeGameMenuMigrationConfirm(Base* scene) : NodeMigrationPanel(scene) {}
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void onBack(engine::Ref* sender);
  void onOK(engine::Ref* sender);
  // The host's answer to the question's yes ("onCofirmYes").
  void onConfirm();
  void onMenu(engine::Ref*) {}
};
