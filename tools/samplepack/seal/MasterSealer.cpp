/*
 * Encrypts a text with AES through OpenSSL, signs the AES key with the RSA key made in the
 * constructor, and returns or writes both results as hex. The one-argument seal draws a random key
 * and hands it to the two-argument one, which runs aesEncrypt and wrapKey; writePair takes the
 * random-key path and puts each half in its own file. The RSA key is the only state and the const
 * methods just read it, so the tables sealed by one object share one public key. If making that
 * key failed, seal gives nullopt and the PEM getters an empty string.
 */
#include "seal/MasterSealer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <fstream>

#include "engine/Encoding.h"

namespace {

constexpr unsigned kRsaBits = 2048;
constexpr size_t kAesKeySize = 32;


std::optional<std::vector<uint8_t>> aesEncrypt(const std::string& plain, const std::vector<uint8_t>& key) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return std::nullopt;
  // Padding adds 1 to 16 bytes: a text of 32 bytes becomes 48, an empty one 16. The spare block
  // leaves room for that.
  std::vector<uint8_t> out(plain.size() + EVP_MAX_BLOCK_LENGTH);
  int written = 0;
  int last = 0;
  // Final writes behind what Update produced, hence the offset. The chain stops at the first
  // failing call, and the context is freed either way.
  const bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key.data(), nullptr) == 1 &&
                  EVP_EncryptUpdate(ctx, out.data(), &written, reinterpret_cast<const unsigned char*>(plain.data()),
                                    static_cast<int>(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx, out.data() + written, &last) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return std::nullopt;
  out.resize(static_cast<size_t>(written + last));
  return out;
}

// RSA private-key "encryption" of a short block: a raw PKCS#1 v1.5 signature without digest.
std::optional<std::vector<uint8_t>> wrapKey(EVP_PKEY* rsa, const std::vector<uint8_t>& key) {
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(rsa, nullptr);
  if (!ctx) return std::nullopt;
  size_t size = 0;
  std::vector<uint8_t> block;
  // The call with a null output only asks for the largest signature size. No digest is set, so the
  // key bytes themselves are padded and signed, and the public key can recover them.
  bool ok = EVP_PKEY_sign_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
            EVP_PKEY_sign(ctx, nullptr, &size, key.data(), key.size()) > 0;
  if (ok) {
    block.resize(size);
    ok = EVP_PKEY_sign(ctx, block.data(), &size, key.data(), key.size()) > 0;
    // The second call sets size to the bytes really written, which may be fewer than announced.
    block.resize(size);
  }
  EVP_PKEY_CTX_free(ctx);
  if (!ok) return std::nullopt;
  return block;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

void MasterSealer::KeyFree::operator()(void* key) const { EVP_PKEY_free(static_cast<EVP_PKEY*>(key)); }

MasterSealer::MasterSealer() : key_(EVP_RSA_gen(kRsaBits)) {}
MasterSealer::~MasterSealer() = default;

namespace {

std::string pemOf(EVP_PKEY* key, bool privatePart) {
  BIO* bio = BIO_new(BIO_s_mem());
  if (!bio || !key) return {};
  std::string pem;
  const int written = privatePart ? PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr)
                                  : PEM_write_bio_PUBKEY(bio, key);
  if (written == 1) {
    char* data = nullptr;
    // data points into the BIO's own memory, so the text must be copied before BIO_free.
    const long size = BIO_get_mem_data(bio, &data);
    pem.assign(data, static_cast<size_t>(size));
  }
  BIO_free(bio);
  return pem;
}

}  // namespace

std::string MasterSealer::publicKeyPem() const { return pemOf(static_cast<EVP_PKEY*>(key_.get()), false); }

std::string MasterSealer::privateKeyPem() const { return pemOf(static_cast<EVP_PKEY*>(key_.get()), true); }

std::optional<MasterSealer::Sealed> MasterSealer::seal(const std::string& plainText) const {
  std::vector<uint8_t> key(kAesKeySize);
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
  return seal(plainText, key);
}

std::optional<MasterSealer::Sealed> MasterSealer::seal(const std::string& plainText,
                                                       const std::vector<uint8_t>& key) const {
  // aesEncrypt passes on a bare pointer, from which AES-256 reads 32 bytes whatever the vector
  // holds, so other lengths must stop here.
  if (!key_ || key.size() != kAesKeySize) return std::nullopt;
  const auto cipherText = aesEncrypt(plainText, key);
  const auto block = wrapKey(static_cast<EVP_PKEY*>(key_.get()), key);
  if (!cipherText || !block) return std::nullopt;
  return Sealed{engine::toHex(*cipherText), engine::toHex(*block)};
}

bool MasterSealer::writePair(const std::string& dir, const std::string& fileName, const std::string& plainText) const {
  const auto sealed = seal(plainText);
  if (!sealed) return false;
  std::string keyName = fileName;
  if (const size_t at = keyName.rfind(".json"); at != std::string::npos) keyName.replace(at, 5, ".c");
  // dir is joined as it stands, so it has to end in a slash. The key is written second; if that
  // fails, the table file stays behind.
  return writeText(dir + fileName, sealed->tableHex) && writeText(dir + keyName, sealed->keyHex);
}
