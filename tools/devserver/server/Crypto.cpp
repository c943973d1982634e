/*
 * Seals answers for the game: a fresh AES key encrypts the text, and the RSA private key wraps
 * that key, so that whoever has the public key can recover it and then decrypt. Both parts of the
 * envelope are hexadecimal. The RSA key is loaded from a PEM file or generated, belongs to the
 * Crypto object and is freed with it. Random hexadecimal text and SHA-256 digests are made here as
 * well, without that key.
 */
#include "server/Crypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <vector>

#include "engine/Encoding.h"

namespace devserver {
namespace {

// AES-256 takes 32 bytes and reads them from the pointer without a length, so the key string must
// be this long.
constexpr size_t kAesKeyLength = 32;

std::optional<std::string> aesEncrypt(const std::string& key, const std::string& plain) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // Padding adds 1 to 16 bytes, so 32 spare ones are enough.
  std::vector<unsigned char> out(plain.size() + 32);
  int written = 0;
  int last = 0;
  const bool ok =
      EVP_EncryptInit_ex(context, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         nullptr) == 1 &&
      EVP_EncryptUpdate(context, out.data(), &written, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(context, out.data() + written, &last) == 1;
  EVP_CIPHER_CTX_free(context);
  if (!ok) return std::nullopt;
  // For 20 bytes the update writes 16 and the final step 16 more, the last 4 with their padding:
  // 32 bytes, or 64 hexadecimal digits.
  out.resize(static_cast<size_t>(written + last));
  return engine::toHex(out);
}

}  // namespace

std::unique_ptr<Crypto> Crypto::fromPrivateKeyFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return nullptr;
  EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  if (!key) return nullptr;
  return std::unique_ptr<Crypto>(new Crypto(key));
}

std::unique_ptr<Crypto> Crypto::generate() {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  if (!key) return nullptr;
  return std::unique_ptr<Crypto>(new Crypto(key));
}

Crypto::~Crypto() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

std::string Crypto::publicKeyPem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, static_cast<EVP_PKEY*>(key_));
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // data points into the BIO's own memory, so the text is copied before the BIO is freed.
  std::string pem(data, static_cast<size_t>(size));
  BIO_free(bio);
  return pem;
}

std::optional<Envelope> Crypto::seal(const std::string& plain) const {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[kAesKeyLength];
  if (RAND_bytes(random, sizeof(random)) != 1) return std::nullopt;
  std::string aesKey;
  // The key consists of letters and digits, used as they are. The - 1 leaves out the string's
  // closing zero, so 62 characters remain: byte 200 gives 200 % 62 = 14, an 'O'.
  for (unsigned char byte : random) aesKey.push_back(alphabet[byte % (sizeof(alphabet) - 1)]);

  auto cipher = aesEncrypt(aesKey, plain);
  if (!cipher) return std::nullopt;
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(static_cast<EVP_PKEY*>(key_), nullptr);
  size_t size = 0;
  std::vector<unsigned char> wrapped;
  // With no output buffer the sign call only reports the size needed; the second call below writes
  // the result. A failed step skips the rest, and the context is freed either way.
  bool ok = context && EVP_PKEY_sign_init(context) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
            EVP_PKEY_sign(context, nullptr, &size, reinterpret_cast<const unsigned char*>(aesKey.data()),
                          aesKey.size()) == 1;
  if (ok) {
    wrapped.resize(size);
    ok = EVP_PKEY_sign(context, wrapped.data(), &size, reinterpret_cast<const unsigned char*>(aesKey.data()),
                       aesKey.size()) == 1;
  }
  EVP_PKEY_CTX_free(context);
  if (!ok) return std::nullopt;
  // The first call gave an upper bound, the second the length written: 256 bytes for a 2048-bit
  // key.
  wrapped.resize(size);
  return Envelope{*cipher, engine::toHex(wrapped)};
}

std::string Crypto::randomHex(size_t length) {
  // Rounded up for odd lengths: 5 digits need 3 bytes, which give 6 digits, cut to 5.
  std::vector<unsigned char> bytes((length + 1) / 2);
  RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
  return engine::toHex(bytes).substr(0, length);
}

std::string Crypto::digestHex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  // The buffer has room for the longest digest, so only the length written is used: 32 bytes for
  // SHA-256, 64 digits.
  return engine::toHex(std::vector<unsigned char>(digest, digest + length));
}

}  // namespace devserver
