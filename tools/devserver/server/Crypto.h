// The server side of the credential envelope the client opens: a random 32-character AES key
// encrypts the text (AES-256-ECB, PKCS#7), and the RSA private key wraps the AES key
// (PKCS#1 v1.5, so the client recovers it with the public key). Both go out as hex.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace devserver {

struct Envelope {
  std::string cipherHex;
  std::string keyHex;
};

class Crypto {
 public:
  // Reads a PEM private key; nullopt when missing or unreadable.
  static std::unique_ptr<Crypto> fromPrivateKeyFile(const std::string& path);
  // A fresh 2048-bit key pair, kept in memory only.
  static std::unique_ptr<Crypto> generate();
  ~Crypto();

  std::string publicKeyPem() const;
  std::optional<Envelope> seal(const std::string& plain) const;

  // Random lower-case hex text of the given length (tokens, one-time names).
  static std::string randomHex(size_t length);
  // The SHA-256 of the text as hex: what is kept of a secret, never the secret itself.
  static std::string digestHex(const std::string& text);

 private:
  explicit Crypto(void* key) : key_(key) {}
  void* key_;
};

}  // namespace devserver
