// Opens the credentials the server sends sealed: an AES-256-ECB cipher text whose key comes
// wrapped with the server's RSA private key (PKCS#1 v1.5), both as hex text. The public key
// is the downloaded "server-public-key.pem".
#pragma once

#include <optional>
#include <string>

namespace net {

// nullopt when the key file, the hex texts or either decryption is bad.
std::optional<std::string> openEnvelope(const std::string& publicKeyPath, const std::string& cipherHex,
                                        const std::string& keyHex);

}  // namespace net
