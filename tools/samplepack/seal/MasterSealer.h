// MasterSealer: writes master files the way the game server ships them. It makes a fresh RSA
// key pair (kept in memory only), wraps a random AES-256 key per table with the private key
// (PKCS#1 v1.5) and encrypts the table with AES-256-ECB; both files are hex text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MasterSealer {
 public:
  struct Sealed {
    std::string tableHex;
    std::string keyHex;
  };

  MasterSealer();
  ~MasterSealer();
  MasterSealer(const MasterSealer&) = delete;
  MasterSealer& operator=(const MasterSealer&) = delete;

  // Whether the key pair was made.
  bool isReady() const { return key_ != nullptr; }
  // The public half, as the PEM public-key block the game reads.
  std::string publicKeyPem() const;
  // The private half (PKCS#8 PEM), for the local game server that seals its answers with
  // the same key. Written only into a built pack, never into the repository.
  std::string privateKeyPem() const;

  // A table sealed with a fresh random key, or with the given 32-byte key.
  std::optional<Sealed> seal(const std::string& plainText) const;
  std::optional<Sealed> seal(const std::string& plainText, const std::vector<uint8_t>& key) const;

  // Writes DIR/NAME (the table) and DIR/NAME with ".json" replaced by ".c" (its key).
  bool writePair(const std::string& dir, const std::string& fileName, const std::string& plainText) const;

 private:
  struct KeyFree {
    void operator()(void* key) const;
  };
  std::unique_ptr<void, KeyFree> key_;
};
