// The parts every lesson panel builds with: its layer (modal or not), pictures and buttons
// (downloaded copy first), the set-up on the first entry, the target card, the header and back button of the top row, labels in a box and
// the busy check of a sliding panel.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/Variant.h"
#include "engine/Label.h"
#include "engine/Types.h"
#include "widgets/story/StoryListFrame.h"

class Base;
class BaseNode;

namespace lessonparts {

using storylist::addButton;
using storylist::addPicture;
using storylist::isBusy;

inline constexpr const char* kInk = "363636";
inline constexpr const char* kDark = "101010";
inline constexpr const char* kShort = "d80000";
inline constexpr const char* kGain = "d6006b";
// The lessons' pink, deep enough to read on their paper (the brighter "ff0072" does not).
inline constexpr const char* kPink = "d6006b";

// The player's stock of an item; 0 without a row.
int ownedItem(int itemId);
// The downloadable picture centred on the parent, only when its downloaded copy is there.
void addDownloadedBackground(engine::Node* parent, const std::string& image, const engine::Vec2& at);

// Builds a panel the first time it enters: its size, then build, then the scene's loading
// indicator closes. Later entries (back from a popup scene) build nothing.
void enterOnce(BaseNode& panel, bool& isSetUp, const std::function<void()>& build);
// The card the lesson screens work on (DataUser::lessonBaseCharaId), then its master row.
std::pair<FieldMap, FieldMap> targetCard();
// The "target member" caption and the card's picture at x from the middle, in the left slide list.
engine::Node* addTargetCard(BaseNode& panel, const FieldMap& card, float x);

// The panel's layer of the visible size; a modal one takes every touch that reaches it.
engine::Node* addLayer(BaseNode& panel, bool modal);
// The header at (-328, +270) and the back button at (-488, +270), in the left slide list.
void addTopRow(BaseNode& panel, const std::string& header, std::function<void()> onBack);
// The centre of the visible area plus the offset.
engine::Vec2 at(const BaseNode& panel, float dx, float dy);
// A body-font label in a box, anchored at its centre.
engine::Label* label(int size, const std::string& hexColour, const engine::Size& box,
                     engine::TextHAlignment align = engine::TextHAlignment::CENTER, const std::string& text = "");
void setColour(engine::Label* label, const std::string& hexColour);
// A popup with one OK button that only closes it: a refusal or a shortage.
void notice(Base& scene, const std::string& title, const std::string& message);
// The skill line of a card: "なし", the version notice, or the name with its level.
struct SkillText {
  std::string name;
  std::string detail;
};
SkillText skillText(int skillId, int skillSubId, int skillLevel);
SkillText captainSkillText(int skillId, int skillSubId);

}  // namespace lessonparts
