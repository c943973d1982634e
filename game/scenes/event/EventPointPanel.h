// EventPointPanel: what the exchange and level-up event panels share: built once, on the
// first entry, from the event's row and the points the server holds, and only while the
// event is open; an event that has closed sends the player home.
#pragma once

#include "core/Variant.h"
#include "framework/BaseNode.h"

class EventPointPanel : public BaseNode {
 public:
  void onEnter() override;

  int heldPoints = 0;
  FieldMap eventRow;

 protected:
  // The points the server holds for the event and the event's own tables.
  virtual void readEvent(int eventId) = 0;
  virtual void setUpUi() = 0;

 private:
  bool isSetUp_ = false;
};
