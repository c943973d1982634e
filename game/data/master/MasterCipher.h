// MasterCipher: opens one master file pair. The key file is one RSA block (hex) that the
// server's public key opens with PKCS#1 v1.5 padding; it yields the AES-256 key of the
// table, which is hex text of AES-256-ECB cipher text with PKCS#7 padding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/master/PlainText.h"

class MasterCipher {
 public:
  static constexpr size_t kKeySize = 32;

  // Two hex digits per byte, either case; surrounding white space is ignored.
  // nullopt for an odd length or any other character.
  static std::optional<std::vector<uint8_t>> hexToBytes(std::string_view text);

  // The 32-byte AES key of a key file: the opened block's first 32 bytes, zero-filled. Kept
  // for the same key file and server key.
  static std::optional<std::vector<uint8_t>> unwrapKey(std::string_view keyHex, const std::string& publicKeyPem);

  // The plain text of a table, decoded and decrypted in one pass over the hex;
  // nullopt when the hex, the key or the padding is bad.
  static std::optional<PlainText> decryptTable(std::string_view tableHex, const std::vector<uint8_t>& key);

  // Both steps; the reason of a failure goes to the log.
  static std::optional<PlainText> open(std::string_view tableHex, std::string_view keyHex,
                                       const std::string& publicKeyPem);

 private:
  static std::optional<std::vector<uint8_t>> openKeyBlock(std::string_view keyHex, const std::string& publicKeyPem);
};
