#include "data/master/MasterCipher.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "engine/Encoding.h"
#include "engine/Log.h"

namespace {

// Cipher bytes decoded per round: small enough to stay in the first-level cache between
// the hex decoding and the decryption.
constexpr size_t kChunkBytes = 8192;
// Opened keys kept; more tables than a pack holds.
constexpr size_t kKeptKeys = 4096;

std::string_view trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

std::shared_ptr<EVP_PKEY> readPublicKey(const std::string& pem) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  return std::shared_ptr<EVP_PKEY>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), PkeyFree());
}

// Every table of a load opens with the same PEM text, and reading it costs more than the
// unwrapping itself: the last key read is kept while its text stays the same.
std::shared_ptr<EVP_PKEY> publicKeyOf(const std::string& pem) {
  static std::mutex mutex;
  static std::string lastPem;
  static std::shared_ptr<EVP_PKEY> lastKey;
  std::lock_guard lock(mutex);
  if (lastKey && pem == lastPem) return lastKey;
  std::shared_ptr<EVP_PKEY> key = readPublicKey(pem);
  if (key) {
    lastPem = pem;
    lastKey = key;
  }
  return key;
}

// Fetched once: an implicit fetch on every table looks the cipher up by name again.
const EVP_CIPHER* aes256Ecb() {
  static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
  return cipher;
}

}  // namespace

std::optional<std::vector<uint8_t>> MasterCipher::hexToBytes(std::string_view text) {
  return engine::fromHex(trimmed(text));
}

std::optional<std::vector<uint8_t>> MasterCipher::unwrapKey(std::string_view keyHex,
                                                            const std::string& publicKeyPem) {
  // The same key file opened with the same server key gives the same key: a table read
  // again (after a live clears the cache) skips the RSA operation.
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::string>, std::vector<uint8_t>> opened;
  std::pair<std::string, std::string> inputs{std::string(keyHex), publicKeyPem};
  {
    std::lock_guard lock(mutex);
    if (const auto found = opened.find(inputs); found != opened.end()) return found->second;
  }
  auto key = openKeyBlock(keyHex, publicKeyPem);
  if (key) {
    std::lock_guard lock(mutex);
    if (opened.size() >= kKeptKeys) opened.clear();
    opened.emplace(std::move(inputs), *key);
  }
  return key;
}

std::optional<std::vector<uint8_t>> MasterCipher::openKeyBlock(std::string_view keyHex,
                                                               const std::string& publicKeyPem) {
  const auto block = hexToBytes(keyHex);
  if (!block || block->empty()) return std::nullopt;
  const auto publicKey = publicKeyOf(publicKeyPem);
  if (!publicKey || EVP_PKEY_get_base_id(publicKey.get()) != EVP_PKEY_RSA) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(publicKey.get(), nullptr));
  if (!ctx || EVP_PKEY_verify_recover_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
    return std::nullopt;
  }
  size_t openedSize = 0;
  if (EVP_PKEY_verify_recover(ctx.get(), nullptr, &openedSize, block->data(), block->size()) <= 0) {
    return std::nullopt;
  }
  std::vector<uint8_t> opened(openedSize);
  if (EVP_PKEY_verify_recover(ctx.get(), opened.data(), &openedSize, block->data(), block->size()) <= 0) {
    return std::nullopt;
  }
  // The key is the opened length, zero bytes included: a key may hold 0x00.
  opened.resize(std::min(openedSize, kKeySize));
  opened.resize(kKeySize, 0);
  return opened;
}

std::optional<PlainText> MasterCipher::decryptTable(std::string_view tableHex, const std::vector<uint8_t>& key) {
  const std::string_view hex = trimmed(tableHex);
  if (hex.size() % 2 != 0 || key.size() != kKeySize) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !aes256Ecb() || EVP_DecryptInit_ex(ctx.get(), aes256Ecb(), nullptr, key.data(), nullptr) != 1) {
    return std::nullopt;
  }
  PlainText plain(hex.size() / 2);
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  std::array<uint8_t, kChunkBytes> chunk;
  size_t written = 0;
  for (size_t at = 0; at < hex.size(); at += 2 * kChunkBytes) {
    const std::string_view digits = hex.substr(at, 2 * kChunkBytes);
    int step = 0;
    if (!engine::decodeHex(digits, chunk.data()) ||
        EVP_DecryptUpdate(ctx.get(), out + written, &step, chunk.data(), static_cast<int>(digits.size() / 2)) != 1) {
      return std::nullopt;
    }
    written += static_cast<size_t>(step);
  }
  int last = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1) return std::nullopt;
  plain.setSize(written + static_cast<size_t>(last));
  return plain;
}

std::optional<PlainText> MasterCipher::open(std::string_view tableHex, std::string_view keyHex,
                                            const std::string& publicKeyPem) {
  const auto key = unwrapKey(keyHex, publicKeyPem);
  if (!key) {
    engine::logWarning("master: key file does not open with the server key");
    return std::nullopt;
  }
  auto plain = decryptTable(tableHex, *key);
  if (!plain) {
    engine::logWarning("master: table does not decrypt");
  }
  return plain;
}
