// GachaDrawFlow: the chain every draw runs through, shared by the gacha top and the result
// screen: the confirmation for the chosen gacha and draw kind, the draw on the device, the
// draw log to the server (in the tutorial the drawn card first becomes the leader), and the
// switch to the draw animation once the log is answered.
#pragma once

#include <string>

#include "core/Variant.h"

class Base;

class GachaDrawFlow {
 public:
  // Shows the confirmation or shortage popup of the selected gacha and draw kind.
  static void confirm(Base& scene);
  static void confirm(Base& scene, const FieldMap& popup);
  // The player's yes to the confirmation (or to a ticket) lets one draw go. The draw's
  // trigger, "onPostPurchaseSummaryComplete", is also the completion of a request other
  // screens send: one that comes without that yes draws nothing.
  void confirmDraw() { isConfirmed_ = true; }
  bool takeConfirmation();
  // The draw itself; false, with a popup, when nothing could be drawn (nothing is charged).
  bool draw(Base& scene);
  // A redraw in the tutorial first deletes the card the last draw made the leader.
  void dropTutorialCard();
  // The events of the chain after the draw; true when the name was one of them.
  bool handle(const std::string& name);

  // The drawn rows as the log's "RESULT": card ids, items as "I%d", joined by ":".
  static std::string resultText(const FieldMapList& results);

  FieldMap gachaLog;

 private:
  bool isConfirmed_ = false;
};
