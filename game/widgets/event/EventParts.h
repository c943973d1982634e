// The parts the event panels share: pictures and labels in their places, the number with
// its unit, list windows with their tap shields, and the small reward popup (a picture with
// a line, an icon and a title) that the participation bonus and the next reward use.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"

class Base;
class BaseNode;

namespace eventparts {

inline constexpr const char* kInk = "363636";
inline constexpr const char* kRed = "ea0000";
inline constexpr const char* kNavy = "001960";
inline constexpr const char* kHighlight = "d6006b";
inline constexpr const char* kTallying = "集計中";
inline constexpr const char* kUnranked = "---";
inline constexpr int kPopupTag = 99999993;

// The downloaded picture (the packaged one when missing) at the point of the parent.
engine::Node* addPicture(engine::Node* parent, const std::string& image, const engine::Vec2& at, int z);
engine::Node* addButton(engine::Node* parent, const std::string& image, const engine::Vec2& at, int z,
                        std::function<void(engine::Ref*)> onTap, int tag = -1);
// A label of the body font, its box's lower left corner at the point.
engine::Label* addLabel(engine::Node* parent, const std::string& text, int size, const char* color,
                        const engine::Size& box, engine::TextHAlignment align, const engine::Vec2& at);
// A number (size 18) and its unit (size 13) side by side, centred on the point, the unit 4
// lower.
void addValueRow(engine::Node* parent, const std::string& value, const std::string& unit, const engine::Vec2& at);
// "%s位" of a rank, "---" when not ranked, "集計中" while the event is tallied.
std::string rankText(int rank, bool tallying);
// A vertical list window of the size with its lower left corner at the point on the parent,
// with inert areas above and below it on the parent, so rows scrolled out of it cannot be
// tapped; the parent's buttons above z 1 stay tappable.
engine::ScrollView* addListWindow(BaseNode& panel, engine::Node* parent, const engine::Size& window, float innerHeight,
                                  const engine::Vec2& at);
// Scrolls so that the last reached row (index, rows of rowHeight) is in view; the top when
// none is.
void showLastReached(engine::ScrollView* view, int lastReached, float rowHeight, float innerHeight, float windowHeight);
// A point reward's row ("image/event/frame_reward_pt_1.png"): its name in red and, above
// it, the points it asks for, beside the row's caption.
void addRewardRowTexts(engine::Node* cell, const FieldMap& row);
// The dimmed popup over the panel: the picture, a line at its top, the item icon, the
// title, and an OK button that closes it. The line's characters first..last (when first is
// not negative) stand out in the highlight colour. Returns the picture, null when a popup
// is already open.
engine::Node* showRewardPopup(BaseNode& panel, const std::string& picture, const std::string& line, int first, int last,
                              engine::Node* icon, const std::string& title);
// The reward popup of the next reward row, points away: "あと %d Pt" with the number standing
// out, the reward's icon with its count beside it, and its title.
void showNextRewardPopup(BaseNode& panel, const FieldMap& reward, int points);

// The full-screen layer of a list screen: it keeps every touch its parts leave and shows the
// event's background ("image/bg/" + background).
engine::Node* addScreenLayer(BaseNode& panel, const std::string& background);
// The screen's header picture and the back button beside it, sliding in from the left; the
// back button slides the panel out to "onBack".
void addHeader(BaseNode& panel, engine::Node* layer, const std::string& header);
// The rule button of the exchange and level-up tops, at the lower right.
void addRuleButton(BaseNode& panel, engine::Node* layer, std::function<void()> onTap);
// The rule pages over the panel (header and home button hidden) and their end.
void openRules(BaseNode& panel, int ruleId);
void closeRules(BaseNode& panel);
// The names every event top answers alike: its song stopped in the background and played
// again in the foreground, the home button and header back after the result animation, the
// answer to a friend request sent from a ranking's profile popup. True for one of them.
bool onSharedSceneName(Base& scene, const std::string& name, const std::string& song);
// A list over the top's panels: the panels hidden, the list added, the header hidden; and
// back: the list removed, the panels shown sliding in, the header shown.
void openList(Base& scene, const std::vector<BaseNode*>& panels, BaseNode* list);
void closeList(Base& scene, const std::vector<BaseNode*>& panels, BaseNode* list);
// The result animation over everything, the home button and header hidden meanwhile.
void showResult(Base& scene, BaseNode* animation);

}  // namespace eventparts
