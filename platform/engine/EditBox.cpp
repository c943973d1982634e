/*
 * Connects taps, the TextInput client calls and two labels into one editable field. A tap reaches
 * openKeyboard, which attaches the box to TextInput; insertText, deleteBackward and
 * setComposingText then change the stored strings, and refreshLabels shows the result. Closing,
 * return and leaving the scene all end in endEditing, so the delegate hears one end for each
 * session.
 */
#include "engine/EditBox.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

constexpr Color4B kDefaultPlaceholderColor{170, 170, 170, 255};

// Working byte by byte is fine for UTF-8, where these two values never occur inside a longer
// character. "a\r\nb" becomes "ab".
std::string withoutLineBreaks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != '\n' && c != '\r') out += c;
  }
  return out;
}

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& normalImage) {
  return create(size, Scale9Sprite::create(normalImage));
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
  return makeAutoreleased<EditBox>(size, background);
}

EditBox::EditBox(const Size& size, Scale9Sprite* background) : background_(background) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  if (background_) {
    background_->setAnchorPoint(Vec2());
    addChild(background_);
  }
  textLabel_ = Label::create();
  placeholderLabel_ = Label::create();
  placeholderLabel_->setTextColor(kDefaultPlaceholderColor);
  for (Label* label : {textLabel_, placeholderLabel_}) {
    label->setAnchorPoint(Vec2());
    label->setPosition(kPadding, 0);
    addChild(label, 1);
  }
  // Comes after the labels exist, because the override sizes them as well as the background.
  setContentSize(size);
  setFont(fontName_, fontSize_);
  setPlaceholderFont(placeholderFontName_, placeholderFontSize_);
}

// Keeps TextInput from holding on to a destroyed box as its client.
EditBox::~EditBox() { TextInput::detach(this); }

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (background_) background_->setContentSize(size);
  for (Label* label : {textLabel_, placeholderLabel_}) {
    if (!label) continue;
    // Padding is taken off both sides: a width of 200 leaves 190, and a width under 10 gives 0
    // instead of a negative size.
    label->setDimensions(std::max(0.0f, size.width - 2 * kPadding), size.height);
    label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
  }
}

// Does not call the delegate; editBoxTextChanged is kept for typing and deleting.
void EditBox::setText(const std::string& text) {
  text_ = withoutLineBreaks(text);
  refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshLabels();
}

void EditBox::setFont(const std::string& name, float size) {
  fontName_ = name;
  fontSize_ = size;
  textLabel_->setTTFConfig(TTFConfig{name, size});
}

void EditBox::setFontColor(const Color4B& color) { textLabel_->setTextColor(color); }

void EditBox::setPlaceholderFont(const std::string& name, float size) {
  placeholderFontName_ = name;
  placeholderFontSize_ = size;
  placeholderLabel_->setTTFConfig(TTFConfig{name, size});
}

void EditBox::setPlaceholderFontColor(const Color4B& color) { placeholderLabel_->setTextColor(color); }

void EditBox::setInputFlag(InputFlag flag) {
  inputFlag_ = flag;
  refreshLabels();
}

std::string EditBox::getDisplayedText() const {
  std::string shown;
  if (inputFlag_ == InputFlag::PASSWORD) {
    // One mark per code point, not per byte, so a two-byte letter shows a single mark.
    for (size_t i = 0; i < utf8ToUtf32(text_).size(); ++i) shown += kPasswordMark;
  } else {
    shown = text_;
  }
  return shown + composing_;
}

void EditBox::refreshLabels() {
  const std::string shown = getDisplayedText();
  textLabel_->setString(shown);
  placeholderLabel_->setString(placeholder_);
  // Exactly one label is visible. Text still being composed also hides the placeholder, as it
  // counts as shown.
  textLabel_->setVisible(!shown.empty());
  placeholderLabel_->setVisible(shown.empty());
}

void EditBox::onEnter() {
  Node::onEnter();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  // A touch outside ends editing but is not claimed. Swallowing is set anew for each touch, so
  // such a tap still reaches whatever lies under it.
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    const bool inside = enabled_ && isVisibleInTree() && hitTest(touch->getLocation());
    if (!inside && editing_) closeKeyboard();
    listener_->setSwallowTouches(inside);
    return inside;
  };
  listener_->onTouchEnded = [this](Touch* touch, Event*) {
    // The finger must also lift inside the box; sliding off before release opens nothing.
    if (hitTest(touch->getLocation())) openKeyboard();
  };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void EditBox::onExit() {
  // Runs while the listener and the node are still active, so the delegate hears the end before
  // the box has left the scene.
  if (editing_) closeKeyboard();
  if (listener_) {
    Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
    listener_ = nullptr;
  }
  Node::onExit();
}

void EditBox::openKeyboard() {
  if (editing_ || !enabled_) return;
  // One box types at a time: the one that had input ends.
  if (auto* other = dynamic_cast<EditBox*>(TextInput::current())) other->closeKeyboard();
  editing_ = true;
  TextInput::attach(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() { endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN); }

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action) {
  if (!editing_) return;
  // Cleared before anything is called, so a delegate that closes the keyboard again returns at the
  // check above.
  editing_ = false;
  composing_.clear();
  TextInput::detach(this);
  refreshLabels();
  if (delegate_) {
    delegate_->editBoxEditingDidEnd(this);
    delegate_->editBoxEditingDidEndWithAction(this, action);
  }
}

void EditBox::textChanged() {
  refreshLabels();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertText(const std::string& utf8) {
  std::u32string current = utf8ToUtf32(text_);
  std::u32string added = utf8ToUtf32(withoutLineBreaks(utf8));
  if (maxLength_ > 0) {
    // Counts code points. With a limit of 10 and 8 present, 5 typed characters are cut to 2.
    // setText may already have exceeded the limit; the comparison then gives 0 where an unsigned
    // subtraction would wrap.
    const size_t room = current.size() < static_cast<size_t>(maxLength_) ? maxLength_ - current.size() : 0;
    if (added.size() > room) added.resize(room);
  }
  if (added.empty()) return;
  text_ = utf32ToUtf8(current + added);
  textChanged();
}

// Composed text stays out of text_: it is not held to the limit and the delegate is not told. An
// empty string removes it.
void EditBox::setComposingText(const std::string& utf8) {
  composing_ = withoutLineBreaks(utf8);
  refreshLabels();
}

void EditBox::deleteBackward() {
  std::u32string current = utf8ToUtf32(text_);
  if (current.empty()) return;
  // Removes one whole code point, so a multi-byte character is never cut in half.
  current.pop_back();
  text_ = utf32ToUtf8(current);
  textChanged();
}

void EditBox::returnPressed() {
  if (!editing_) return;
  // The delegate may remove the box; keep it alive through the calls.
  const RefPtr<EditBox> keep(this);
  if (delegate_) delegate_->editBoxReturn(this);
  // Does nothing if editBoxReturn already closed the keyboard; the end was then reported as
  // UNKNOWN, not RETURN.
  endEditing(EditBoxDelegate::EditBoxEndAction::RETURN);
}

}  // namespace engine
