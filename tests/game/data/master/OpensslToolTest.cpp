// The key pair, the wrapped key and the encrypted table are made by the openssl command-line
// tool, so the store is checked against an implementation that is not ours.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "MasterFixture.h"

namespace {

class OpensslToolTest : public MasterFixture {
 public:
  bool run(const std::string& command) const {
    const std::string line = "cd '" + work_.path() + "' && { " + command + "; } >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
  }
  const std::string& work() const { return work_.path(); }

 private:
  TempDir work_;
};

TEST_F(OpensslToolTest, a_table_sealed_by_the_openssl_tool_opens) {
  if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
  // The key holds a zero byte on purpose.
  const std::string keyHex = "00112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2e1f0";
  writeFile(work() + "master_tool.plain", R"([{"HEAD":1},{"ID":7,"NAME":"ツール"}])");
  ASSERT_TRUE(run("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out private.pem"));
  ASSERT_TRUE(run("openssl pkey -in private.pem -pubout -out public.pem"));
  ASSERT_TRUE(run("printf '" + [&] {
    std::string escaped;
    // Octal escapes: the shell's printf may not know \\x.
    for (size_t i = 0; i < keyHex.size(); i += 2) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(std::stoul(keyHex.substr(i, 2), nullptr, 16)));
      escaped += octal;
    }
    return escaped;
  }() + "' > key.bin"));
  ASSERT_TRUE(run("openssl pkeyutl -sign -inkey private.pem -pkeyopt rsa_padding_mode:pkcs1 -in key.bin -out key.enc"));
  ASSERT_TRUE(run("openssl enc -aes-256-ecb -K " + keyHex + " -in master_tool.plain -out table.enc"));
  ASSERT_TRUE(run("od -An -v -tx1 key.enc | tr -d ' \\n' > master_tool.c"));
  ASSERT_TRUE(run("od -An -v -tx1 table.enc | tr -d ' \\n' | tr a-f A-F > master_tool.json"));

  std::filesystem::copy_file(work() + "master_tool.json", downloadedJsonDir() + "master_tool.json");
  std::filesystem::copy_file(work() + "master_tool.c", downloadedJsonDir() + "master_tool.c");
  std::filesystem::copy_file(work() + "public.pem", writableDir() + "resource/server-public-key.pem");

  const FieldMapList rows = master().getJson_v2("master_tool.json");
  ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(logLines());
  EXPECT_EQ(rows[0].at("ID").asInt(), 7);
  EXPECT_EQ(rows[0].at("NAME").asString(), "ツール");
}

}  // namespace
