// Master files come from the game server: their hex, their RSA block, their AES padding and
// the JSON inside must be refused cleanly, never crash. The input is split at its first
// newline into a key file and a table file; the whole input is also parsed as JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/master/DataMaster.h"
#include "data/master/MasterCipher.h"
#include "seal/MasterSealer.h"

namespace {
const MasterSealer* sealer = nullptr;
std::string publicKey;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sealer = new MasterSealer();
  publicKey = sealer->publicKeyPem();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  DataMaster::parseJsonString(input, true);
  const size_t split = input.find('\n');
  const std::string keyHex = input.substr(0, split);
  const std::string tableHex = split == std::string::npos ? std::string() : input.substr(split + 1);
  MasterCipher::open(tableHex, keyHex, publicKey);
  MasterCipher::decryptTable(tableHex, std::vector<uint8_t>(MasterCipher::kKeySize, 0x11));
  return 0;
}
