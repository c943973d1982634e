/*
 * Builds the room panels' text input, with one font for typed and placeholder text, and passes
 * texts to the platform's clipboard launcher.
 */
#include "scenes/pvp/PvpEditBox.h"

#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "framework/Base.h"

namespace pvpui {
namespace {
constexpr const char* kFont = "FOT-HummingStd-E.otf";
}  // namespace

engine::EditBox* editBox(const engine::Size& size, float fontSize, int maxLength, const std::string& placeholder,
                         const std::string& placeholderColour, engine::EditBoxDelegate* delegate) {
  engine::EditBox* box = engine::EditBox::create(size, Manager::getPathServerImage("image/btn_dmy.png"));
  box->setFont(kFont, fontSize);
  box->setPlaceholderFont(kFont, fontSize);
  box->setFontColor(engine::Color4B{0, 0, 0, 255});
  box->setPlaceholderFontColor(Manager::hexToColor(placeholderColour, 255));
  box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  box->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
  box->setMaxLength(maxLength);
  box->setPlaceHolder(placeholder);
  // The box reports to this object, usually the panel itself, so the delegate has to outlive the
  // box's callbacks.
  box->setDelegate(delegate);
  return box;
}

void copyToClipboard(Base* scene, const std::string& text) {
  Manager::playSE(Manager::kSePositive, false);
  // The pointer is valid only while text lives, so the receiving side has to copy the characters
  // if it needs them after the call.
  NativeLauncher::nativeLaunch("onClipBoard", text.c_str(), "", "", 0, 0, 0);
  scene->showPopup({{"type", 0}, {"title", "コピー"}, {"message", "コピーしました。"}, {"positiveSelector", ""}});
}

}  // namespace pvpui
