/*
 * Keeps one unowned pointer to the client now taking text, null when there is none; detaching a
 * client that is not current changes nothing.
 */
#include "engine/TextInput.h"

namespace engine {
namespace {

TextInputClient*& currentClient() {
  static TextInputClient* client = nullptr;
  return client;
}

}  // namespace

void TextInput::attach(TextInputClient* client) { currentClient() = client; }

void TextInput::detach(TextInputClient* client) {
  if (currentClient() == client) currentClient() = nullptr;
}

TextInputClient* TextInput::current() { return currentClient(); }

}  // namespace engine
