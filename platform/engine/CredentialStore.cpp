/*
 * Wraps a settings store so that values are sealed on the way in and opened on the way out, with
 * the entry's name passed to both steps. Opening the store first converts plain values through the
 * same set, which may already ask KeyStore for its key.
 */
#include "engine/CredentialStore.h"

#include "engine/KeyStore.h"
#include "engine/Log.h"
#include "engine/Sealing.h"

namespace engine {

CredentialStore::CredentialStore(const std::string& path) : store_(path, true) { sealPlainValues(); }

void CredentialStore::sealPlainValues() {
  bool sealedAny = false;
  for (const std::string& key : store_.keys()) {
    const auto stored = store_.get(key);
    if (!stored || isSealedText(*stored)) continue;
    // set stands on the left so that it runs for every plain value; the other way round, the first
    // success would short-circuit the rest.
    sealedAny = set(key, *stored) || sealedAny;
  }
  // Old pages in the log and in free space held the plain text.
  if (sealedAny) store_.compact();
}

std::optional<std::string> CredentialStore::get(const std::string& key) {
  const auto stored = store_.get(key);
  // An absent entry is ordinary and returns quietly; only a stored value that fails to open is
  // logged.
  if (!stored) return std::nullopt;
  const auto secret = KeyStore::getInstance().key();
  const auto plain = secret ? openSealedText(*secret, *stored, key) : std::nullopt;
  if (!plain) logWarning("credential %s does not open with this machine's key", key.c_str());
  return plain;
}

bool CredentialStore::set(const std::string& key, const std::string& value) {
  const auto secret = KeyStore::getInstance().key();
  const auto sealed = secret ? sealText(*secret, value, key) : std::nullopt;
  if (!sealed) {
    logWarning("credential %s not stored: no key to seal it with", key.c_str());
    return false;
  }
  return store_.set(key, *sealed);
}

}  // namespace engine
