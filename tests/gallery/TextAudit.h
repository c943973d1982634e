// TextAudit: what a player reads on the screen, held to the standard of a finished screen.
// Each check names what breaks it, one line each:
// - text over text: two texts (labels, or the words a picture carries, such as a button's
//   caption) whose letters meet, both showing, with no popup's backdrop between them;
// - contrast: a label's letters against the pixels behind them on the drawn frame, at least
//   4.5:1, 3:1 from 24 px up;
// - cut: text or a button that the screen's edge or a list's window cuts;
// - words: a file name, an identifier, an address or an unfilled format where words belong;
// - line breaks: a wrapped line that starts where Japanese does not allow one (。、」 or a
//   small kana), inside a word, or inside a phrase that fits on a line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PictureTable.h"
#include "ScreenFrame.h"
#include "ShownTexts.h"

// Draws the screen as it stands, again for each look the audit takes at it.
using FrameDrawer = std::function<ScreenFrame()>;

std::vector<std::string> overlappingTexts(const std::vector<ShownText>& texts, const FrameDrawer& draw);
std::vector<std::string> faintTexts(engine::Node* scene, const std::vector<ShownText>& texts, const FrameDrawer& draw);
std::vector<std::string> cutTexts(const std::vector<ShownText>& texts, const FrameDrawer& draw);
std::vector<std::string> cutButtons(const std::vector<engine::Node*>& buttons);
std::vector<std::string> unreadableWords(const std::vector<ShownText>& texts, const PictureTable& table);
std::vector<std::string> badLineBreaks(const std::vector<ShownText>& texts);

// Why the text is not words a player reads ("a file name", ...); empty when it is. words
// are the Latin capitals the pack's own captions write ("FULL COMBO"), which are words.
std::string whyNotWords(const std::string& text, const std::vector<std::string>& words);
