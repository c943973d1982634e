/*
 * Encrypts and decrypts a string with AES-256-GCM through OpenSSL's EVP calls. Under the hex lie
 * 12 nonce bytes, cipher text as long as the plain text, and 16 tag bytes, so 5 characters become
 * 33 bytes. sealText fills that layout in one buffer, and openSealedText cuts it apart by the same
 * sizes. Any failing step gives nullopt.
 */
#include "engine/Sealing.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

#include "engine/Encoding.h"

namespace engine {
namespace {

constexpr const char* kVersionTag = "sealed1:";
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const unsigned char* bytesOf(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// A null output buffer makes OpenSSL authenticate the bytes without encrypting them. This has to
// run after the init call and before the text, and it serves both directions.
bool addContext(EVP_CIPHER_CTX* cipher, const std::string& context) {
  int ignored = 0;
  return EVP_CipherUpdate(cipher, nullptr, &ignored, bytesOf(context), static_cast<int>(context.size())) == 1;
}

}  // namespace

bool isSealedText(const std::string& stored) { return stored.rfind(kVersionTag, 0) == 0; }

std::optional<std::string> sealText(const KeyStore::Key& key, const std::string& plain, const std::string& context) {
  std::vector<uint8_t> out(kNonceBytes + plain.size() + kTagBytes);
  // The nonce goes to the front of the buffer, where the init call reads it. It must be new for
  // each sealing, since GCM loses its protection when a nonce repeats under one key.
  if (RAND_bytes(out.data(), static_cast<int>(kNonceBytes)) != 1) return std::nullopt;
  const CipherContext cipher(EVP_CIPHER_CTX_new());
  int written = 0;
  int last = 0;
  // The order matters: the tag can be read only after the final call.
  const bool ok = cipher && EVP_EncryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) == 1 &&
                  addContext(cipher.get(), context) &&
                  EVP_EncryptUpdate(cipher.get(), out.data() + kNonceBytes, &written, bytesOf(plain),
                                    static_cast<int>(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(cipher.get(), out.data() + kNonceBytes + written, &last) == 1 &&
                  EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                                      out.data() + kNonceBytes + plain.size()) == 1;
  if (!ok) return std::nullopt;
  return kVersionTag + toHex(out);
}

std::optional<std::string> openSealedText(const KeyStore::Key& key, const std::string& sealed,
                                          const std::string& context) {
  if (!isSealedText(sealed)) return std::nullopt;
  auto bytes = fromHex(std::string_view(sealed).substr(std::char_traits<char>::length(kVersionTag)));
  // Fewer than 28 bytes would make the subtraction below wrap around; exactly 28 is a sealed empty
  // text.
  if (!bytes || bytes->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const size_t size = bytes->size() - kNonceBytes - kTagBytes;
  std::string plain(size, '\0');
  const CipherContext cipher(EVP_CIPHER_CTX_new());
  int written = 0;
  int last = 0;
  uint8_t* tag = bytes->data() + kNonceBytes + size;
  // The final call compares the tag, so it must be set before. Until that succeeds the decrypted
  // text is unverified and is not handed out.
  const bool ok = cipher &&
                  EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes->data()) == 1 &&
                  addContext(cipher.get(), context) &&
                  EVP_DecryptUpdate(cipher.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                                    bytes->data() + kNonceBytes, static_cast<int>(size)) == 1 &&
                  EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag) == 1 &&
                  EVP_DecryptFinal_ex(cipher.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) == 1;
  if (!ok) return std::nullopt;
  return plain;
}

}  // namespace engine
