// LayoutAudit: how the screen lays out what a player reads, on its top layer. Each finding
// starts with the name of its check and quotes the words (or the picture) it is about:
// - bare figure: a label of digits and signs (and a counter word: 個, 回, Pt, 枚, 人) with no
//   words near it on its line or just over or under it, and no icon beside it;
// - on a rim: a label whose letters lie both on a frame's paper and on its rim or band,
//   measured on the frame's own picture, or a picture laid across them (a row over a band);
// - over words: a picture that covers part of the letters of words drawn before it;
// - empty plate: a plate made to carry a name or a title (a blank badge or line plate, a
//   plate part of a frame, a popup's title band) that carries none;
// - shows through: words of the screen under a window that covers most of it (a button's
//   caption, a header's), partly hidden by the window and partly seen beside it ("じる");
// - placeholder name: a name that is its kind alone or its kind and a number ("アイテム1");
// - unchosen field: a select field that shows "ー" where its choice belongs.
#pragma once

#include <string>
#include <vector>

#include "DrawOrder.h"
#include "ShownTexts.h"
#include "TextAudit.h"

// The checks' names, as findings and the lists of pending findings give them.
namespace layoutcheck {
constexpr const char* kBareFigure = "bare figure";
constexpr const char* kOnARim = "on a rim";
constexpr const char* kOverWords = "over words";
constexpr const char* kEmptyPlate = "empty plate";
constexpr const char* kShowsThrough = "shows through";
constexpr const char* kPlaceholderName = "placeholder name";
constexpr const char* kUnchosenField = "unchosen field";
constexpr const char* kAll[] = {kBareFigure, kOnARim, kOverWords, kEmptyPlate, kShowsThrough, kPlaceholderName, kUnchosenField};
}  // namespace layoutcheck

std::vector<std::string> bareFigures(const std::vector<ShownText>& texts, const DrawOrder& order);
std::vector<std::string> wordsOnRims(const std::vector<ShownText>& texts, const DrawOrder& order);
std::vector<std::string> picturesOverRims(const DrawOrder& order);
std::vector<std::string> picturesOverWords(const std::vector<ShownText>& texts, const DrawOrder& order, const FrameDrawer& draw);
std::vector<std::string> emptyPlates(const std::vector<ShownText>& texts, const DrawOrder& order);
std::vector<std::string> showingThrough(engine::Node* scene, const DrawOrder& order);
std::vector<std::string> placeholderNames(const std::vector<ShownText>& texts, const DrawOrder& order);
std::vector<std::string> unchosenFields(const std::vector<ShownText>& texts);
