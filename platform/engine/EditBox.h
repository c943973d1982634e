// EditBox: a single-line text field over a stretchable background. A tap opens input (the
// backend's text input, IME included, through the TextInput seam); typed text is limited
// to the maximum length in characters; the return key or a tap elsewhere ends input. The
// delegate hears every step.
#pragma once

#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/TextInput.h"

namespace engine {

class EditBox;
class EventListenerTouchOneByOne;

// Receives the box's editing events on the caller's stack, so a handler may call back into the
// box. Only editBoxReturn has to be implemented; the others default to doing nothing.
class EditBoxDelegate {
 public:
  // EditBox itself sends RETURN for the return key and UNKNOWN for every other way of ending.
  enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox*) {}
  virtual void editBoxEditingDidEnd(EditBox*) {}
  // Follows editBoxEditingDidEnd for the same session, adding the reason.
  virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
  virtual void editBoxTextChanged(EditBox*, const std::string&) {}
  // Called while the box is still editing, before the two end calls.
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

// The box is its own text input client: openKeyboard attaches it, and the overrides below receive
// the typed input.
class EditBox : public Node, public TextInputClient {
 public:
  // Numbered as the callers pass them.
  enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
  // Within the box only PASSWORD changes what is displayed; the other values are stored and leave
  // the text as typed.
  enum class InputFlag {
    PASSWORD,
    SENSITIVE,
    INITIAL_CAPS_WORD,
    INITIAL_CAPS_SENTENCE,
    INITIAL_CAPS_ALL_CHARACTERS,
    LOWERCASE_ALL_CHARACTERS
  };
  enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
  // Space left and right of the text, in the box's own units.
  static constexpr float kPadding = 5;
  // A string rather than a char, because the mark takes several bytes in UTF-8.
  static constexpr const char* kPasswordMark = "\u25CF";

  static EditBox* create(const Size& size, const std::string& normalImage);
  static EditBox* create(const Size& size, Scale9Sprite* background);

  void setText(const std::string& text);
  // The real text, unmasked even for passwords and without any text still being composed.
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFont(const std::string& name, float size);
  // Goes through setFont with the stored size, so name and size can be set in either order.
  void setFontName(const std::string& name) { setFont(name, fontSize_); }
  void setFontSize(float size) { setFont(fontName_, size); }
  // A Color3B carries no alpha, so the text becomes fully opaque.
  void setFontColor(const Color3B& color) { setFontColor(Color4B{color.r, color.g, color.b, 255}); }
  void setFontColor(const Color4B& color);
  void setPlaceholderFont(const std::string& name, float size);
  void setPlaceholderFontName(const std::string& name) { setPlaceholderFont(name, placeholderFontSize_); }
  void setPlaceholderFontSize(float size) { setPlaceholderFont(placeholderFontName_, size); }
  void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B{color.r, color.g, color.b, 255}); }
  void setPlaceholderFontColor(const Color4B& color);
  // 0 or less: no limit. Limits typing; setText keeps what it is given.
  void setMaxLength(int characters) { maxLength_ = characters; }
  int getMaxLength() const { return maxLength_; }
  // Stored only; it does not filter what insertText accepts, so a NUMERIC box still takes letters.
  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return inputFlag_; }
  void setReturnType(KeyboardReturnType type) { returnType_ = type; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  // A plain pointer the box does not own. Leaving the scene while editing still calls it, so it
  // must outlive the box or be set to nullptr first.
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }
  // Input that is already open goes on, but the next touch, even one inside the box, then counts
  // as outside and ends it.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return editing_; }
  // What the box shows: the text (masked for passwords) with any text being composed.
  std::string getDisplayedText() const;

  void insertText(const std::string& utf8) override;
  void setComposingText(const std::string& utf8) override;
  void deleteBackward() override;
  void returnPressed() override;
  Rect getInputRect() const override { return getWorldBoundingBox(); }

  void setContentSize(const Size& size) override;
  void onEnter() override;
  void onExit() override;
  ~EditBox() override;

 public:
  EditBox(const Size& size, Scale9Sprite* background);

 private:
  void refreshLabels();
  void endEditing(EditBoxDelegate::EditBoxEndAction action);
  void textChanged();

  // May stay null when no background is given, so each use checks it.
  Scale9Sprite* background_ = nullptr;
  // Both labels are null until the constructor body creates them, which is why setContentSize
  // tests them.
  Label* textLabel_ = nullptr;
  Label* placeholderLabel_ = nullptr;
  // UTF-8 without line breaks, whether it was set or typed.
  std::string text_;
  // Text the input method has not yet committed; dropped when editing ends.
  std::string composing_;
  std::string placeholder_;
  std::string fontName_;
  float fontSize_ = 20;
  std::string placeholderFontName_;
  float placeholderFontSize_ = 20;
  int maxLength_ = 0;
  InputMode inputMode_ = InputMode::SINGLE_LINE;
  InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
  EditBoxDelegate* delegate_ = nullptr;
  bool enabled_ = true;
  bool editing_ = false;
  // Set from onEnter to onExit. Its callbacks capture this, so it must be removed from the
  // dispatcher when the box leaves the scene.
  std::shared_ptr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
