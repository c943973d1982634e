// NodeGameMigrationConfirm: the last question before this device takes over the data of the
// old one; yes confirms the checked code with the server.
#pragma once

#include "scenes/entry/NodeMigrationPanel.h"

class NodeGameMigrationConfirm : public NodeMigrationPanel {
 public:
  static NodeGameMigrationConfirm* createWithParent(Base* scene);
  explicit NodeGameMigrationConfirm(Base* scene) : NodeMigrationPanel(scene) {}
  bool init() override;

  void onOK(engine::Ref* sender);
  void onCancel(engine::Ref* sender);
  void onMenu(engine::Ref*) {}
};
