// MasterCipher: opens one master file pair. The key file is one RSA block (hex) that the
// server's public key opens with PKCS#1 v1.5 padding; it yields the AES-256 key of the
// table, which is hex text of AES-256-ECB cipher text with PKCS#7 padding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MasterCipher {
 public:
  static constexpr size_t kKeySize = 32;

  // Two hex digits per byte, either case; surrounding white space is ignored.
  // nullopt for an odd length or any other character.
  static std::optional<std::vector<uint8_t>> hexToBytes(const std::string& text);

  // The 32-byte AES key of a key file: the opened block's first 32 bytes, zero-filled.
  static std::optional<std::vector<uint8_t>> unwrapKey(const std::string& keyHex, const std::string& publicKeyPem);

  // The plain text of a table; nullopt when the hex, the key or the padding is bad.
  static std::optional<std::string> decryptTable(const std::string& tableHex, const std::vector<uint8_t>& key);

  // Both steps; the reason of a failure goes to the log.
  static std::optional<std::string> open(const std::string& tableHex, const std::string& keyHex,
                                         const std::string& publicKeyPem);
};
