// Parts the live select's guest and unit panels share: a card's icon centred on its place,
// with its level on the level back of its type.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/Variant.h"
#include "engine/Label.h"
#include "engine/Node.h"

class Base;
class BaseNode;
class NodeCommonCharaButton;

namespace selectparts {

// The song's title, its disc level and its cost on the song information frame, each edged
// and shadowed in a deep tone so that they read on the frame.
struct InfoFrameLabels {
  engine::Label* title;
  engine::Label* level;
  engine::Label* cost;
};
InfoFrameLabels addInfoFrameLabels(engine::Node* frame);
// The card's level on the level back of its type centred at the place, in a box that wide.
void addCardLevel(engine::Node* parent, int charaId, int level, const engine::Vec2& at, float width, int z);
const char* levelBack(int type);
// The song type's icon: 1 cute, 2 cool, 3 fine, anything else all.
const char* typeIcon(int type);
// The song's disc picture, the stand-in when it is not there.
std::string discImage(int musicId);
// The frame of a song's disc by its type, as the icon.
const char* discFrame(int type);
// Whether the song's audio ("MUSIC" of its row) is on the device.
bool isSongDownloaded(const std::string& music);
// The record's marks of score, combo and clears: each the picture of the last of C, B, A, S
// whose threshold of the song's mission row the record reaches; empty where it reaches none.
std::array<std::string, 3> rankMarks(const FieldMap& mission, const FieldMap& record);
// A party member on the party frame: the card's button (a press held opens its detail) with
// its level, and the song's mark at its corner: the down mark when the song belongs to a
// group without the card's girl, else the card type's up mark when the song is of that type
// or of all types.
NodeCommonCharaButton* partyMemberButton(Base* scene, BaseNode* owner, int cardId, int songType, int songGroup);
// The party frame (the layer's child of the tag) changes for the one rebuild makes: the old
// fades out, the new fades in, and the panel is busy meanwhile.
void changePartyFrame(BaseNode& panel, engine::Node* layer, int tag, std::function<void()> rebuild);
// The party frame's two figure overlays taking turns for ever: life and total appeal, then
// vocal, perform and visual with their captain-skill gains, from the party's info
// (DataUser::getPartyInfo).
void addPartyFigures(engine::Node* frame, const FieldMap& info);
// The text of the card's captain skill: "なし" without one, a notice for a skill this
// version does not know.
std::string captainSkillText(int charaId);
// A card's mark for the song at its corner: the down mark when the song belongs to a group
// without the card's girl, else the card type's up mark when the song is of that type or of
// all types; nullptr when none.
const char* songMark(int charaId, int songType, int songGroup);
// During the tutorial: the step's hint picture at its place and "TOUCH" blinking at the
// other, both sliding with the panel's right list (z 3 on the parent).
void addTutorialHint(BaseNode& panel, engine::Node* parent, const char* hint, const engine::Vec2& hintAt,
                     const engine::Vec2& touchAt);

}  // namespace selectparts
