// Authenticated encryption of short secrets (AES-256-GCM): the text stored is a version tag
// and the hex of nonce, cipher text and tag. The context (the setting's name) is bound in,
// so a sealed value copied under another name does not open.
#pragma once

#include <optional>
#include <string>

#include "engine/KeyStore.h"

namespace engine {

bool isSealedText(const std::string& stored);
std::optional<std::string> sealText(const KeyStore::Key& key, const std::string& plain, const std::string& context);
// nullopt when the text was sealed under another key or context, or was changed.
std::optional<std::string> openSealedText(const KeyStore::Key& key, const std::string& sealed,
                                          const std::string& context);

}  // namespace engine
