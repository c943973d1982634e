// The single-line input of the room panels.
#pragma once

#include <string>

#include "engine/EditBox.h"

class Base;

namespace pvpui {

engine::EditBox* editBox(const engine::Size& size, float fontSize, int maxLength, const std::string& placeholder,
                         const std::string& placeholderColour, engine::EditBoxDelegate* delegate);
// "onClipBoard" with the text, then the "コピーしました。" popup.
void copyToClipboard(Base* scene, const std::string& text);

}  // namespace pvpui
