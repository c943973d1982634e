/*
 * Prepares an event panel on its first entry, reading the event's data before deciding whether to
 * build the screen.
 */
#include "scenes/event/EventPointPanel.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "data/user/UserTime.h"
#include "framework/Base.h"
#include "widgets/event/EventRules.h"

namespace {
constexpr int kHomeScene = 0;
}  // namespace

void EventPointPanel::onEnter() {
  BaseNode::onEnter();
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  DataUser* user = DataUser::getInstance();
  eventRow = DataMaster::getInstance()->getEvent(user->eventListId);
  readEvent(user->eventId);
  // readEvent has already run by now, but a closed event skips both setUpUi and closeLoading.
  if (!eventrules::isOpen(eventRow, usertime::now())) return Manager::gotoScene(kHomeScene);
  setUpUi();
  parentScene->closeLoading();
}
