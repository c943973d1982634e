// LoginEventScene: one login event's stamp card for today (scene 4): the stamps of the
// page's earlier days, today's stamp arriving, then today's reward in a popup. A tap after
// the popup runs the check of the next open login event and shows its card, or goes home.
#pragma once

#include <memory>

#include "core/Variant.h"
#include "framework/Base.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class LoginEventScene : public Base {
 public:
  static constexpr int kPopupClosed = 999;

  static engine::Scene* createScene();
  ~LoginEventScene() override;
  void onEnter() override;
  void eventFromView(std::string name, engine::Ref* sender) override;

  void setListener();
  void showGainPop();
  void endCheck();

  int startId = 0;
  int day = 0;
  int eventId = 0;
  std::string title;
  FieldMapList pageRows;
  FieldMap todayRow;
  engine::Node* todayStamp = nullptr;
  int stage = 0;

 private:
  // The rows of today's page up to today, each marked IS_PAST; false without today's row.
  bool readPage();
  // The backdrop and the page; false when the page is not on the device.
  bool addPage();
  void addStamps();
  void stampToday(engine::Node* stamp);
  std::shared_ptr<engine::EventListenerTouchOneByOne> touchListener_;
  bool isEntered_ = false;
};
