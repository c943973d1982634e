// The game's three label looks come from the text helpers.
#include "core/Manager.h"
#include "engine/Label.h"
#include "framework/Ui.h"

namespace ui {

engine::Node* bodyFontLabel(int size) { return Manager::getCommonLbl(size); }

engine::Node* headingFontLabel(int size) { return Manager::getCommonLbl2(size); }

engine::Node* bitmapFontLabel(const std::string& font) { return Manager::getBMLbl(font); }

}  // namespace ui
