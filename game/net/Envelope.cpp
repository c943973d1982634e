/*
 * Recovers a sealed text in two steps: the RSA public key unwraps the AES key, then that key
 * decrypts the cipher text. openEnvelope runs the helpers in this order and gives up with nullopt
 * at the first failure. Nothing is kept between calls, so the key file is read anew each time.
 */
#include "net/Envelope.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Encoding.h"

namespace net {
namespace {

constexpr size_t kAesKeyBytes = 32;

// The server never sends an empty sealed text.
std::optional<std::vector<unsigned char>> fromHex(const std::string& hex) {
  if (hex.empty()) return std::nullopt;
  return engine::fromHex(hex);
}

EVP_PKEY* readPublicKey(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return nullptr;
  EVP_PKEY* key = PEM_read_PUBKEY(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  return key;
}

// The wrapped AES key, as the first 32 bytes of a zero-terminated text padded with zeros.
std::optional<std::vector<unsigned char>> unwrapKey(EVP_PKEY* key, const std::vector<unsigned char>& wrapped) {
  // Verify-recover is the public-key operation that undoes a private-key wrap; ordinary RSA
  // decryption would need the private key.
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(key, nullptr);
  std::vector<unsigned char> plain(static_cast<size_t>(EVP_PKEY_get_size(key)));
  size_t size = plain.size();
  // The chain stops at the first failure, so a null context is never used; the free below accepts
  // null.
  const bool ok = context && EVP_PKEY_verify_recover_init(context) == 1 &&
                  EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
                  EVP_PKEY_verify_recover(context, plain.data(), &size, wrapped.data(), wrapped.size()) == 1;
  EVP_PKEY_CTX_free(context);
  if (!ok) return std::nullopt;
  std::vector<unsigned char> aesKey(kAesKeyBytes, 0);
  // Stops at the first zero byte: a 20-byte text leaves aesKey[20] to aesKey[31] zero, while a
  // 40-byte one is cut to 32.
  for (size_t i = 0; i < kAesKeyBytes && i < size && plain[i] != 0; ++i) aesKey[i] = plain[i];
  return aesKey;
}

std::optional<std::string> aesDecrypt(const std::vector<unsigned char>& key, const std::vector<unsigned char>& cipher) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  std::vector<unsigned char> plain(cipher.size() + kAesKeyBytes);
  int written = 0;
  int last = 0;
  const bool ok = context && EVP_DecryptInit_ex(context, EVP_aes_256_ecb(), nullptr, key.data(), nullptr) == 1 &&
                  EVP_DecryptUpdate(context, plain.data(), &written, cipher.data(), static_cast<int>(cipher.size())) == 1 &&
                  EVP_DecryptFinal_ex(context, plain.data() + written, &last) == 1;
  EVP_CIPHER_CTX_free(context);
  if (!ok) return std::nullopt;
  // The final step strips the padding, so the length comes from both counts: 32 cipher bytes
  // holding 20 bytes of text give 16 + 4.
  return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(written + last));
}

}  // namespace

std::optional<std::string> openEnvelope(const std::string& publicKeyPath, const std::string& cipherHex,
                                        const std::string& keyHex) {
  const auto wrapped = fromHex(keyHex);
  const auto cipher = fromHex(cipherHex);
  if (!wrapped || !cipher) return std::nullopt;
  EVP_PKEY* key = readPublicKey(publicKeyPath);
  if (!key) return std::nullopt;
  const auto aesKey = unwrapKey(key, *wrapped);
  // Freed before the result is checked, so that success and failure both release it.
  EVP_PKEY_free(key);
  if (!aesKey) return std::nullopt;
  return aesDecrypt(*aesKey, *cipher);
}

}  // namespace net
