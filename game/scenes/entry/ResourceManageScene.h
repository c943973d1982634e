// ResourceManageScene: repairs the downloaded resources. It deletes the writable resource
// folder and lets the server check fetch everything again, the tutorial package first, then
// the first song; during a data transfer it also marks the incoming account's tutorial done.
#pragma once

#include <string>

#include "framework/Base.h"

class ResourceManageScene : public Base {
 public:
  static engine::Scene* createScene();

  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  static void removeLocalResource();
  void doRemove();
  void endRemove();

 private:
  void onServerInfoChecked();
  void treatAsFinishedPlayer();
};
