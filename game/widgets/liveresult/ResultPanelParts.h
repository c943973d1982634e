// The parts the result panels share: their see-through base with the tap hint, the frame that
// slides in from the left, the raised-gain marks and the count and total labels.
#pragma once

#include <functional>
#include <string>

#include "core/Variant.h"
#include "engine/Node.h"

class BaseNode;

namespace engine {
class Label;
}

namespace resultparts {

// The downloaded copy of a picture, or an empty sprite when there is none.
engine::Node* spriteOrEmpty(const std::string& path);
// A see-through layer of the panel's size at z 0 with the tap hint on it.
engine::Node* addBase(BaseNode* panel);
// The panel's frame at the left of the screen's middle, z 2, sliding in from the left.
engine::Node* addFrame(BaseNode* panel, engine::Node* base, const std::string& image);
// A raised-gain mark hanging from its point, z 3, sliding with the frame.
void addUpMark(BaseNode* panel, engine::Node* base, const std::string& image, engine::Vec2 at);
// A right-aligned number of a bitmap font, 60 high, showing "0".
engine::Label* countLabel(engine::Node* frame, const std::string& font, engine::Vec2 at);
// A centred white heading number with a dark outline, 60 high.
engine::Label* totalLabel(engine::Node* frame, engine::Vec2 at);
// Every touch that begins anywhere goes to onTap; while the panel slides, none when
// waitForSlide is set.
void listenForTaps(BaseNode* panel, std::function<void()> onTap, bool waitForSlide);
// A reward popup's "%d Pt達成" on its picture: two copies of the line, each hiding what the
// other shows, so the number (with its blank) reads pink and the rest dark grey.
void addReachedLine(engine::Node* picture, int point);
// The next reward's icon box, wherever it is shown.
constexpr int kRewardIconSize = 80;
// The label beside the next reward's icon (a kRewardIconSize box about iconAt) that shows how
// many of it the reward gives; empty until `showRewardCount`.
engine::Label* addRewardCount(engine::Node* frame, engine::Vec2 iconAt);
// "×N" of the reward row's "ITEM_NUM"; empty for no reward.
void showRewardCount(engine::Label* count, const FieldMap& reward);
// An event panel's exit: its frame slides out to the love panel and the leader leaves.
void leaveForLove(BaseNode* panel);

}  // namespace resultparts
