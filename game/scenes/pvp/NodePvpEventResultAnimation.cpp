/*
 * Adapts the score event's result animation by overriding where the event row and top picture come
 * from, and by placing the third star elsewhere.
 */
#include "scenes/pvp/NodePvpEventResultAnimation.h"

#include "data/master/DataMaster.h"
#include "engine/TextFormat.h"

NodePvpEventResultAnimation::NodePvpEventResultAnimation() { thirdStar = {858, 120}; }

NodePvpEventResultAnimation* NodePvpEventResultAnimation::createWithParent(Base* scene, FieldMap resultParams) {
  auto* panel = createForScene<NodePvpEventResultAnimation>(scene);
  // Filled in only after createForScene returns, so code running inside that call cannot read it.
  if (panel) panel->values = std::move(resultParams);
  return panel;
}

FieldMap NodePvpEventResultAnimation::eventRow(int eventId) const { return DataMaster::getInstance()->getPvpEvent(eventId); }

std::string NodePvpEventResultAnimation::topPicture(int eventId) const {
  return engine::formatText("image/event/pvp/%d/bg_event_top.png", eventId);
}
