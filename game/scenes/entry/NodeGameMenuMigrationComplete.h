// NodeGameMenuMigrationComplete: the issued transfer code, in upper case, with a copy
// button; OK goes on to the finish panel. NodeGameMenuMigrationFinish is its twin on the
// last card, whose OK ends the transfer on this device.
#pragma once

#include <string>

#include "scenes/entry/NodeMigrationPanel.h"

class NodeGameMenuMigrationComplete : public NodeMigrationPanel {
 public:
  static NodeGameMenuMigrationComplete* createWithParent(Base* scene);
  explicit NodeGameMenuMigrationComplete(Base* scene)
      : NodeGameMenuMigrationComplete(scene, "image/migration/popup_send3.png", "finishMigration") {}
  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void onCopy(engine::Ref* sender);
  void onOK(engine::Ref* sender);
  void onMenu(engine::Ref*) {}

  engine::Node* codeLabel = nullptr;

 protected:
  NodeGameMenuMigrationComplete(Base* scene, const char* card, const char* okEvent)
      : NodeMigrationPanel(scene), card_(card), okEvent_(okEvent) {}

 private:
  const char* card_;
  const char* okEvent_;
};

class NodeGameMenuMigrationFinish : public NodeGameMenuMigrationComplete {
 public:
  static NodeGameMenuMigrationFinish* createWithParent(Base* scene);
  explicit NodeGameMenuMigrationFinish(Base* scene)
      : NodeGameMenuMigrationComplete(scene, "image/migration/popup_send4.png", "backToSplashFromMigration") {}
};
