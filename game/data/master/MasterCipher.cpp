#include "data/master/MasterCipher.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cctype>
#include <memory>

#include "engine/Encoding.h"
#include "engine/Log.h"

namespace {

std::string trimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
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

std::unique_ptr<EVP_PKEY, PkeyFree> readPublicKey(const std::string& pem) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  return std::unique_ptr<EVP_PKEY, PkeyFree>(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

}  // namespace

std::optional<std::vector<uint8_t>> MasterCipher::hexToBytes(const std::string& text) {
  return engine::fromHex(trimmed(text));
}

std::optional<std::vector<uint8_t>> MasterCipher::unwrapKey(const std::string& keyHex,
                                                            const std::string& publicKeyPem) {
  const auto block = hexToBytes(keyHex);
  if (!block || block->empty()) return std::nullopt;
  const auto publicKey = readPublicKey(publicKeyPem);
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

std::optional<std::string> MasterCipher::decryptTable(const std::string& tableHex, const std::vector<uint8_t>& key) {
  const auto cipherText = hexToBytes(tableHex);
  if (!cipherText || key.size() != kKeySize) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1) {
    return std::nullopt;
  }
  std::string plain(cipherText->size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int written = 0;
  if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written, cipherText->data(),
                        static_cast<int>(cipherText->size())) != 1) {
    return std::nullopt;
  }
  int last = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) != 1) {
    return std::nullopt;
  }
  plain.resize(static_cast<size_t>(written + last));
  return plain;
}

std::optional<std::string> MasterCipher::open(const std::string& tableHex, const std::string& keyHex,
                                              const std::string& publicKeyPem) {
  const auto key = unwrapKey(keyHex, publicKeyPem);
  if (!key) {
    engine::log("master: key file does not open with the server key");
    return std::nullopt;
  }
  auto plain = decryptTable(tableHex, *key);
  if (!plain) {
    engine::log("master: table does not decrypt");
  }
  return plain;
}
