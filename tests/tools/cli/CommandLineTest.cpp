// How every program reads its options: values in both spellings, flags, help, and one clear
// error for each kind of bad line (the lone option at the end of a line among them).
#include <gtest/gtest.h>

#include <sstream>

#include "CommandLine.h"

namespace {

struct Line {
  std::vector<const char*> args;
  bool ok;
  std::string error;
};

// The table's setters write into port, name and verbose, so a test parses a line and then reads
// the result from the fixture.
class CommandLineTest : public testing::Test {
 protected:
  // Taken by value because the program name is put in front: parse({}) still hands over an argc of
  // 1.
  cli::Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "program");
    // Clears what an earlier parse in the same test left behind. -1 lies outside 0 to 65535, so a
    // stored port 0 can be told from no port.
    port = -1;
    verbose = false;
    name.clear();
    return cli::parse(static_cast<int>(args.size()), args.data(), table);
  }

  // Members are initialised in the order declared, so these three must stay above table, whose
  // setters are built from them.
  int port = -1;
  bool verbose = false;
  std::string name;
  std::vector<cli::Option> table = {
      {"port", "P", "the port", cli::number(port, 0, 65535), "takes a port number, 0 to 65535"},
      {"name", "TEXT", "a name", cli::store(name), ""},
      {"verbose", "", "say more", cli::set(verbose), ""},
  };
};

TEST_F(CommandLineTest, values_flags_and_help_are_read) {
  EXPECT_TRUE(parse({"--port", "8080", "--name=ひより", "--verbose"}).ok);
  EXPECT_EQ(port, 8080);
  EXPECT_EQ(name, "ひより");
  EXPECT_TRUE(verbose);
  EXPECT_TRUE(parse({"--port=0"}).ok);
  EXPECT_EQ(port, 0);
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_FALSE(parse({}).help);
}

TEST_F(CommandLineTest, each_bad_line_is_one_error_naming_the_option) {
  // An option's last field supplies the words after its name when the value is not a number (abc),
  // out of range (70000) or has a tail (80x).
  const Line lines[] = {
      {{"--port"}, false, "--port needs a value"},
      {{"--verbose", "--port"}, false, "--port needs a value"},
      {{"--port", "abc"}, false, "--port takes a port number, 0 to 65535"},
      {{"--port", "70000"}, false, "--port takes a port number, 0 to 65535"},
      {{"--port", "80x"}, false, "--port takes a port number, 0 to 65535"},
      {{"--bogus"}, false, "unknown option --bogus"},
      {{"--verbose=yes"}, false, "--verbose takes no value"},
      {{"--port", "1", "stray"}, false, "unexpected argument stray"},
  };
  for (const Line& line : lines) {
    const cli::Parsed parsed = parse(line.args);
    EXPECT_EQ(parsed.ok, line.ok) << line.error;
    EXPECT_EQ(parsed.error, line.error);
  }
}

TEST_F(CommandLineTest, the_usage_names_every_option_with_its_value) {
  const std::string usage = cli::usage("program", table);
  for (const char* part : {"usage: program [--port P] [--name TEXT] [--verbose]", "--port P", "the port", "--help"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part << "\n" << usage;
  }
  // A long synopsis goes on under the program's name, no line past 96 columns.
  std::vector<cli::Option> many(12, cli::Option{"a-long-option-name", "VALUE", "help", cli::store(name), ""});
  // Each entry, "[--a-long-option-name VALUE]", takes 28 characters, so twelve of them cannot fit
  // in 96 columns and the synopsis has to wrap.
  std::istringstream wrapped(cli::usage("program", many));
  std::string line;
  std::getline(wrapped, line);
  EXPECT_LE(line.size(), 96u) << line;
  std::getline(wrapped, line);
  // "usage: program " is 15 characters long, hence the 15 spaces. rfind from position 0 can match
  // only at the start of the line.
  EXPECT_EQ(line.rfind("               [--a-long-option-name VALUE]", 0), 0u) << line;
  EXPECT_LE(line.size(), 96u) << line;
}

}  // namespace
