// The row every friend list shows for one user: the leader card, rank, name, name plate and
// last login, and two information pages about the leader that take turns (one showing at a
// time, a 7.2 s cycle). The lists add their own buttons to it.
#pragma once

#include <string>

#include "core/Variant.h"
#include "engine/Types.h"

namespace engine {
class Label;
class Node;
}
class Base;
class BaseNode;

namespace friendrow {

inline constexpr float kRowPitch = 158;
inline constexpr float kButtonY = -29;
inline constexpr int kButtonZ = 3;

// The row at its centre, drawn from the record, its frame taking taps that do nothing.
engine::Node* makeRow(Base* scene, BaseNode* panel, const FieldMap& record, bool summaryFirst);
// The caption "ランク" and the rank in the rank font after it, on a row at its centre.
void addRank(engine::Node* row, int rank);
// The player's icon, the friend button (a press held opens the profile), with the leader's
// level on the level back of its type, on a row at its centre.
void addPlayerIcon(Base* scene, BaseNode* panel, engine::Node* row, const FieldMap& record);
// The leader's figures on the two information pages: the total and the captain skill on the
// summary, life, vocal, perform and visual in their colours on the parameters.
void addSummaryFigures(engine::Node* page, const FieldMap& record);
void addParameterFigures(engine::Node* page, const FieldMap& record);
// The last login as the rows show it: the number and its unit ("日前", "時間前", "分前").
std::pair<int, std::string> lastLogin(double secondsSince);
// Seconds since the record's last login, read as local time.
double secondsSinceLogin(const FieldMap& record);
// The rows sorted by the sort index's key, largest first (equal rows keep their order).
FieldMapList sorted(const FieldMapList& rows, int sortIndex);
// A label of the body font boxed to its text's width (seven tenths of a size for each ASCII
// character, a full size for the others), so labels can be laid right to left.
engine::Label* fittedLabel(const std::string& text, int size);
// Whether that sort shows the summary page first (the parameter sorts show the parameters).
bool summaryFirst(int sortIndex);

}  // namespace friendrow
