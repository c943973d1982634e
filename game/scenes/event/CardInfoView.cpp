/*
 * Shows a card's details in a frame that one button opens and another closes. build makes the four
 * nodes and leaves the view closed, and setOpen switches them together. show empties the frame and
 * passes it to fill, which reads the master data and adds pictures and labels as the frame's
 * children. fill uses no member, so it can fill a frame of another owner as well. build must run
 * before the other non-static methods, because they use the node pointers unchecked.
 */
#include "scenes/event/CardInfoView.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "widgets/event/EventParts.h"

namespace ep = eventparts;

namespace {

constexpr int kLayerZ = 2;
constexpr int kFrameZ = 3;
constexpr int kSkillLevels = 10;
constexpr engine::Color4B kDim{30, 30, 30, 200};
constexpr engine::Color4B kStatInk{16, 16, 16, 255};
constexpr engine::Color4B kNameEdge{29, 29, 29, 255};
constexpr const char* kNotInVersion = "※このバージョンでは対応していません";

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The ink given to addLabel is replaced at once by kStatInk. The label is returned so that the
// caller can restyle it, as fill does for the name's colour and the details' line height.
engine::Label* text(engine::Node* frame, const std::string& value, int size, const engine::Size& box, const engine::Vec2& at) {
  engine::Label* label = ep::addLabel(frame, value, size, ep::kInk, box, engine::TextHAlignment::LEFT, at);
  label->setTextColor(kStatInk);
  label->setAdditionalKerning(-1);
  return label;
}

// The skill's name and detail: none, not in this version, or the row's.
std::pair<std::string, std::string> skillOf(int skillId, const FieldMap& row, const std::string& level) {
  // Id 0 is tested before the row, so whatever the lookup gave for it does not matter.
  if (skillId == 0) return {"なし", ""};
  // An ID of -1 marks a skill the master data does not know; the notice goes into the detail and
  // the name stays empty.
  if (intOf(row, "ID") == -1) return {"", kNotInVersion};
  return {fieldOf(row, "NAME").asString() + level, fieldOf(row, "DETAIL").asString()};
}

// Type 1 and every unlisted value end at the cute icon.
const char* typeIcon(int type) {
  if (type == 2) return "image/live/icon_cool.png";
  if (type == 3) return "image/live/icon_fine.png";
  return "image/live/icon_cute.png";
}

// Rarity 1 and every unlisted value end at the n icon.
const char* rarityIcon(int rare) {
  if (rare == 2) return "image/system/icon_r.png";
  if (rare == 3) return "image/system/icon_sr.png";
  if (rare == 4) return "image/system/icon_ur.png";
  return "image/system/icon_n.png";
}

}  // namespace

void CardInfoView::build(BaseNode& panel, engine::Node* layer) {
  const float cx = panel.visibleSize.width / 2;
  const float cy = panel.visibleSize.height / 2;
  dim = engine::LayerColor::create(kDim, panel.visibleSize.width, panel.visibleSize.height);
  dim->setVisible(false);
  layer->addChild(dim, kLayerZ);
  frame = ep::addPicture(layer, "image/gacha/frame_cardinfo.png", {cx + 197, cy - 21}, kFrameZ);
  frame->setTag(kFrameTag);
  panel.slideRightNodes.push_back(frame);
  const engine::Size size = frame->getContentSize();
  // The position is the frame's own plus half its size, less 4 on each axis: a frame 600 wide
  // gives x = cx + 493. The button hangs on the layer and not on the frame, so show can remove the
  // frame's children without losing it; in return it needs its own place in the slide list and in
  // setOpen.
  closeButton = ep::addButton(layer, "image/gacha/btn_info_close.png",
                              {cx + 197 + size.width / 2 - 4, cy - 21 + size.height / 2 - 4}, kFrameZ, [this](engine::Ref*) {
                                Manager::playSE(Manager::kSeNegative, false);
                                setOpen(false);
                              });
  panel.slideRightNodes.push_back(closeButton);
  openButton = ep::addButton(layer, "image/event/btn_card_info.png", {cx - 158, cy + 203}, kFrameZ, [this](engine::Ref*) {
    Manager::playSE(Manager::kSePositive, false);
    setOpen(true);
  });
  panel.slideLeftNodes.push_back(openButton);
  // Must stay last, since setOpen touches all four nodes and openButton is the last one made.
  setOpen(false);
}

void CardInfoView::setOpen(bool open) {
  frame->setVisible(open);
  closeButton->setVisible(open);
  dim->setVisible(open);
  openButton->setVisible(!open);
}

// The barrier sits on the dimming layer, which is shown only while the frame is open.
void CardInfoView::takeEveryTouchWhileOpen() { popup::addTouchBarrier(dim, popup::kBarrierLogLine); }

void CardInfoView::show(int charaId) {
  // Without this the next card would be drawn over the pictures and labels of the previous one.
  frame->removeAllChildren();
  fill(frame, charaId);
}

void CardInfoView::fill(engine::Node* frame, int charaId) {
  DataMaster* master = DataMaster::getInstance();
  const FieldMap card = master->getCharaData(charaId);
  ep::addPicture(frame, typeIcon(intOf(card, "TYPE")), {46, 332}, 2);
  ep::addPicture(frame, rarityIcon(intOf(card, "RARE")), {110, 332}, 2);
  // The term subtracted from y here and below is half the box height: 312 - 15 for a box 30 high,
  // 114 - 25 for one 50 high.
  engine::Label* name = text(frame, fieldOf(card, "NAME").asString(), 22, {500, 30}, {158, 312 - 15});
  name->setTextColor({255, 255, 255, 255});
  name->enableOutline(kNameEdge, 2);
  name->enableShadow(kNameEdge, {1, -1}, 2);
  const std::pair<const char*, engine::Vec2> stats[] = {
      {"LIFE_INIT", {133, 259}}, {"VOCAL_INIT", {133, 219}}, {"PERFORM_INIT", {346, 259}}, {"VISUAL_INIT", {346, 219}}};
  for (const auto& [key, at] : stats) text(frame, std::to_string(intOf(card, key)), 18, {200, 30}, {at.x, at.y - 15});
  const int skillId = intOf(card, "SKILL_ID");
  // The skill is looked up at level 1 and the suffix reads （Lv.1/10） to match; the leader skill
  // below has no level and passes an empty suffix.
  const auto skill = skillOf(skillId, master->getSkill(skillId, intOf(card, "SKILL_SUB_ID"), 1),
                             engine::formatText("（Lv.%d/%d）", 1, kSkillLevels));
  text(frame, skill.first, 18, {400, 30}, {133, 167 - 15});
  text(frame, skill.second, 16, {400, 50}, {30, 114 - 25})->setLineHeight(22);
  const int leaderId = intOf(card, "CAPTAIN_SKILL_ID");
  const auto leader = skillOf(leaderId, master->getCaptainSkill(leaderId, intOf(card, "CAPTAIN_SKILL_SUB_ID")), "");
  text(frame, leader.first, 18, {400, 30}, {133, 67 - 15});
  text(frame, leader.second, 16, {500, 50}, {30, 17 - 25})->setLineHeight(22);
}
