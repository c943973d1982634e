// NodeGameMigrationError: the code was refused (or none was typed); OK goes back to the
// code entry.
#pragma once

#include "scenes/entry/NodeMigrationPanel.h"

class NodeGameMigrationError : public NodeMigrationPanel {
 public:
  static NodeGameMigrationError* createWithParent(Base* scene);
  explicit NodeGameMigrationError(Base* scene) : NodeMigrationPanel(scene) {}
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void onOK(engine::Ref* sender);
  void onMenu(engine::Ref*) {}
};
