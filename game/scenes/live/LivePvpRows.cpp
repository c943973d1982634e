/*
 * Builds a card and a combo label for each other member of a PvP room, then updates the labels
 * from later progress rows. The labels are kept by "uid", the link between the two steps, and
 * belong to the scene tree under the parent, so they must not be used once that is gone.
 */
#include "scenes/live/LivePvpRows.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/TextFormat.h"
#include "scenes/live/LiveLanes.h"

namespace {

constexpr float kTopDrop = 160;
constexpr float kRowStep = 60;
constexpr float kCardWidth = 50;
constexpr engine::Vec2 kComboShift{27, -43};
constexpr engine::Size kComboBox{180, 100};
constexpr float kComboLineHeight = 16;
constexpr float kComboKerning = -6;
constexpr int kRowZ = 11;

int textInt(const FieldMap& row, const char* key) { return leadingInt(fieldOf(row, key).asString()); }

}  // namespace

LivePvpRows::LivePvpRows(engine::Node* parent, const FieldMapList& members, const std::string& ownUserId, float baseX,
                         float height) {
  int k = 0;
  for (const FieldMap& member : members) {
    const std::string uid = fieldOf(member, "uid").asString();
    // Also skips a repeated uid, so one member never gets two rows.
    if (uid == ownUserId || labels_.count(uid)) continue;
    // k grows only for rows really made, so skipped members leave no gap: at height 640 the rows
    // sit at y 480, 420, 360.
    const engine::Vec2 at{baseX, height - kTopDrop - kRowStep * static_cast<float>(k++)};
    const int charaId = textInt(member, "upcid");
    const FieldMap chara = DataMaster::getInstance()->getCharaData(charaId);
    LiveLanes::addCard(parent, at, {charaId, textInt(member, "upcst"), fieldOf(chara, "TYPE").asInt(), fieldOf(chara, "RARE").asInt()},
                       kCardWidth, kRowZ);
    engine::Label* label = Manager::getBMLbl("font_pvp_combo");
    label->setAlignment(engine::TextHAlignment::LEFT);
    label->setDimensions(kComboBox.width, kComboBox.height);
    label->setLineHeight(kComboLineHeight);
    label->setAdditionalKerning(kComboKerning);
    label->setString("");
    label->setPosition(at + kComboShift);
    parent->addChild(label, kRowZ);
    labels_[uid] = label;
  }
}

void LivePvpRows::showCombos(const FieldMapList& rows) {
  for (const FieldMap& row : rows) {
    const auto found = labels_.find(fieldOf(row, "uid").asString());
    // Rows for the own user or an unknown member have no label and are passed over.
    if (found == labels_.end()) continue;
    const int combo = textInt(row, "mv1");
    found->second->setString(combo < kLeastShownCombo ? "" : engine::formatText("%d\nc", combo));
  }
}
