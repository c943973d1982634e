// The popup of a cleared mission or panel: the heading on the band, the reward's icon and
// count, and OK, over a dimming layer that keeps every touch from what lies below.
#pragma once

#include <functional>
#include <string>

#include "core/Variant.h"
#include "engine/Node.h"

namespace missionpopup {

// The white outlined heading centred over the picture's width, drop below its top edge.
void addHeading(engine::Node* picture, const std::string& text, float drop);
// Lays it on owner under the tag (replacing one already there); OK plays the closing sound,
// removes it and runs onOk.
void showGainItemPop(engine::Node* owner, int tag, const std::string& heading, const FieldMap& reward,
                     std::function<void()> onOk);

}  // namespace missionpopup
