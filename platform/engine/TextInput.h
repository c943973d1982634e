// The text-input seam: an edit box that takes focus becomes the current client; the
// backend shows its input method (SDL text input, IME included) while there is one and
// feeds typed and composed text back. Tests feed text through the same calls.
#pragma once

#include <string>

#include "engine/Types.h"

namespace engine {

class TextInputClient {
 public:
  virtual ~TextInputClient() = default;
  virtual void insertText(const std::string& utf8) = 0;
  // Text being composed in the input method, not yet committed (empty when none).
  virtual void setComposingText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  // The return key: the client ends input.
  virtual void returnPressed() = 0;
  // Where the text is, in world space, so the input method's window stands beside it.
  virtual Rect getInputRect() const = 0;
};

class TextInput {
 public:
  static void attach(TextInputClient* client);
  // Ends input when client is the current one.
  static void detach(TextInputClient* client);
  static TextInputClient* current();
};

}  // namespace engine
