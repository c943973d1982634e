/*
 * Keeps a row of member boxes in step with successive room answers. The first answer places the
 * boxes directly; later ones are compared with shownRows_ and, if ids or order differ, boxes are
 * moved, created or removed. The entry id serves as the child tag on the layer, so the ids must be
 * unique and no other child of that layer may use the same tags.
 */
#include "scenes/pvp/PvpMemberBoxes.h"

#include "core/Manager.h"
#include "engine/Actions.h"
#include "scenes/pvp/PvpRoomFields.h"
#include "scenes/pvp/PvpUi.h"

namespace {

constexpr float kCardSize = 127;
constexpr const char* kBoxText = "002e46";

int tagOf(const FieldMap& row) { return pvp::intOf(row, "id"); }

}  // namespace

// A room size of 0 or less is raised to 1, so the row still has a sensible centre.
PvpMemberBoxes::PvpMemberBoxes(engine::Node* layer, float width, float y, int roomSize,
                               std::function<void(engine::Node*, const FieldMap&)> decorate)
    : layer_(layer), width_(width), y_(y), roomSize_(roomSize > 0 ? roomSize : 1), decorate_(std::move(decorate)) {}

// Centres a full room on the width. With width 1136 and four places the first box is at 568 - 425
// + 102 = 245, the second at 460 and the last at 890. The room size counts here, not the members
// present, so places do not shift as members join.
engine::Vec2 PvpMemberBoxes::placeOf(size_t index) const {
  const float first = width_ / 2 - (static_cast<float>(roomSize_) * kBoxSpan - 10) / 2 + 102;
  return {first + static_cast<float>(index) * kBoxSpan, y_};
}

engine::Node* PvpMemberBoxes::makeBox(const FieldMap& row) {
  engine::Node* box = engine::Node::create();
  box->setTag(tagOf(row));
  engine::Node* frame = pvpui::picture("image/pvp/frame_member.png");
  const engine::Size size = frame->getContentSize();
  box->addChild(frame, 0);
  pvpui::placed(box, pvpui::memberCard(row, kCardSize),
                {0, 33}, 1);
  engine::Label* rank = pvpui::label(fieldOf(row, "ur").asString(), 23, kBoxText, engine::TextHAlignment::LEFT, {200, 60});
  rank->setVerticalAlignment(engine::TextVAlignment::TOP);
  pvpui::placed(box, rank, {70 - size.width / 2, -97}, 2);
  engine::Label* name = pvpui::outlinedLabel(fieldOf(row, "un").asString(), 19, kBoxText, engine::TextHAlignment::CENTER,
                                             {200, 60});
  name->setVerticalAlignment(engine::TextVAlignment::TOP);
  pvpui::placed(box, name, {-size.width / 2, -133}, 2);
  if (decorate_) decorate_(box, row);
  layer_->addChild(box, 1);
  return box;
}

engine::Node* PvpMemberBoxes::boxOf(const FieldMap& row) const { return layer_->getChildByTag(tagOf(row)); }

// Compares position by position: the same members in another order count as different, which lets
// show move them.
bool PvpMemberBoxes::sameMembers(const FieldMapList& rows) const {
  if (rows.size() != shownRows_.size()) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (tagOf(rows[i]) != tagOf(shownRows_[i])) return false;
  }
  return true;
}

void PvpMemberBoxes::show(const FieldMapList& rows) {
  if (shownRows_.empty()) {
    for (size_t i = 0; i < rows.size(); ++i) makeBox(rows[i])->setPosition(placeOf(i));
    shownRows_ = rows;
    return;
  }
  if (sameMembers(rows)) {
    // Stores the new rows although the boxes are not redrawn, so shownRows returns the latest
    // field values while the boxes keep the text they were built with.
    shownRows_ = rows;
    return;
  }
  // Hiding works as a mark: the next loop shows each box that is still wanted, and those left
  // hidden belong to members who have gone.
  for (const FieldMap& row : shownRows_) {
    if (engine::Node* box = boxOf(row)) box->setVisible(false);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::Node* box = boxOf(rows[i]);
    if (!box) {
      box = makeBox(rows[i]);
      // A newcomer starts one full width to the right of its place and slides in with the same
      // move as the others.
      box->setPosition(placeOf(i) + engine::Vec2{width_, 0});
      Manager::playSE("se_gacha_ur", false);
    }
    box->setVisible(true);
    box->runAction(engine::MoveTo::create(kMoveSeconds, placeOf(i)));
  }
  for (const FieldMap& row : shownRows_) {
    engine::Node* box = boxOf(row);
    if (box && !box->isVisible()) {
      box->removeFromParent();
      Manager::playSE(Manager::kSeNegative, false);
    }
  }
  // Replaced last, since the loop above still needs the former rows to find the boxes to remove.
  shownRows_ = rows;
}
