/*
 * Runs the built server program as a child process and talks to it over HTTP, so that its command
 * line, its first output line and its answers are tested together. DevServerProcess starts the
 * child and reads one line from it through a pipe. The tests take the port from that line and send
 * their requests there. The child is ended when the object goes out of scope, so each one must
 * outlive the requests made to it.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "server/DevServer.h"
#include "support/TempDir.h"

namespace {

// The program on port 0 with a pack of its own; its first line names the address.
class DevServerProcess {
 public:
  // Returns once the child has printed a line or closed its output, so the tests need no waiting
  // loop of their own. If the pipe or the fork fails, firstLine stays empty and port() gives 0.
  explicit DevServerProcess(const std::string& pack, const std::vector<std::string>& more = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      const std::string program = std::string(VL_BINARY_DIR) + "/tools/devserver/vivlune-devserver";
      std::vector<std::string> args = {program, "--port", "0", "--pack", pack};
      args.insert(args.end(), more.begin(), more.end());
      std::vector<char*> argv;
      // execv wants a null-terminated array of pointers. These point into the strings of args,
      // which must not change from here on.
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      // Reached only when execv fails. _exit ends the copy without running the exit handlers or
      // flushing the buffers it took over from the test process.
      _exit(127);
    }
    // While the parent held this end open, fgets would never see the end of the output of a child
    // that exits without printing.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[256] = {};
    if (std::fgets(line, sizeof(line), stream)) firstLine = line;
    std::fclose(stream);
  }
  ~DevServerProcess() {
    // Without a child there is nothing to end, and kill with -1 would signal every process the
    // user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waits until the child is gone, which leaves no zombie. The tests declare their TempDir
    // first, so the folder outlives the process using it.
    waitpid(pid_, &status, 0);
  }
  // The port of the first line; 0 when the program printed no address.
  int port() const {
    const std::string prefix = "listening on 127.0.0.1:";
    return firstLine.rfind(prefix, 0) == 0 ? std::stoi(firstLine.substr(prefix.size())) : 0;
  }
  std::string firstLine;

 private:
  pid_t pid_ = -1;
};

}  // namespace

TEST(DevServerProgram, prints_its_loopback_address_first_and_answers_there) {
  TempDir pack;
  DevServerProcess process(pack.path());
  const std::string prefix = "listening on 127.0.0.1:";
  // Stops the test before substr and stoi, which would throw on a line without the prefix.
  ASSERT_EQ(process.firstLine.rfind(prefix, 0), 0u) << process.firstLine;
  const int port = std::stoi(process.firstLine.substr(prefix.size()));
  ASSERT_GT(port, 0);

  httplib::Client client("127.0.0.1", port);
  const auto info = client.Post("/info/info_android.php", "+0900", "text/plain");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->status, 200);
  // With false as the last argument, bad JSON gives a discarded value instead of an exception, and
  // is_object() is then false.
  const auto body = nlohmann::json::parse(info->body, nullptr, false);
  ASSERT_TRUE(body.is_object());
  EXPECT_TRUE(body["version"]["version_res_ver"].is_number_integer());

  // Unauthenticated posts are refused, whatever user the body names.
  const auto score = client.Post("/api/v1/music/send/",
                                 R"({"eventid":"1","musicid":"1","difficulty":"1","highscore":"1","clearcount":"1"})",
                                 "application/json");
  ASSERT_TRUE(score);
  EXPECT_EQ(nlohmann::json::parse(score->body, nullptr, false).value("status", ""), "NG_TOKEN");
}

TEST(DevServerProgram, accepts_the_key_the_game_ships_with) {
  TempDir pack;
  DevServerProcess process(pack.path());
  const std::string prefix = "listening on 127.0.0.1:";
  ASSERT_EQ(process.firstLine.rfind(prefix, 0), 0u) << process.firstLine;
  httplib::Client client("127.0.0.1", std::stoi(process.firstLine.substr(prefix.size())));
  const auto check = [&](const std::string& key) {
    const auto answer = client.Post("/api/v1/user/regcheck/", nlohmann::json{{"key", key}, {"username", "player"}}.dump(),
                                    "application/json");
    // No answer gives an empty status, which matches none of the expected ones.
    return answer ? nlohmann::json::parse(answer->body, nullptr, false).value("status", "") : std::string();
  };
  EXPECT_EQ(check(GameConfig::builtIn().apiConsumerKey), "OK");
  ASSERT_TRUE(GameConfig::load(VL_SOURCE_DIR "/config/vivlune.json"));
  EXPECT_EQ(check(GameConfig::get().apiConsumerKey), "OK");
  // The loaded settings are reached through static calls, so they would otherwise last beyond this
  // test.
  GameConfig::reset();
  EXPECT_EQ(check("someone-else"), "NG_KEY");
}

// The development switches are on only with a control key from a file, and only for requests
// that carry it; a key too short to keep anyone out is refused at the start.
TEST(DevServerProgram, takes_its_control_key_from_a_file) {
  TempDir pack;
  const std::string keyFile = pack.path() + "control.key";
  // The blanks around the key are deliberate: the request below sends it bare and must still be
  // accepted. The temporary stream closes at the end of the statement, before the server reads the
  // file.
  std::ofstream(keyFile) << "  0123456789abcdef0123  \n";
  const auto status = [](int port, const std::string& key) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!key.empty()) headers.emplace(devserver::DevServer::kControlKeyHeader, key);
    const auto answer = client.Get("/dev/public-key", headers);
    // 0 means no answer at all, kept apart from a real 404.
    return answer ? answer->status : 0;
  };
  {
    DevServerProcess keyed(pack.path(), {"--control-key", keyFile});
    ASSERT_GT(keyed.port(), 0) << keyed.firstLine;
    EXPECT_EQ(status(keyed.port(), "0123456789abcdef0123"), 200);
    EXPECT_EQ(status(keyed.port(), ""), 404);
  }
  {
    DevServerProcess plain(pack.path());
    ASSERT_GT(plain.port(), 0) << plain.firstLine;
    // The right key gets 404 here, because this server was started without the option.
    EXPECT_EQ(status(plain.port(), "0123456789abcdef0123"), 404);
  }
  // Opening the stream truncates the file, so only the short key is left in it.
  std::ofstream(keyFile) << "short\n";
  DevServerProcess refused(pack.path(), {"--control-key", keyFile});
  EXPECT_EQ(refused.port(), 0) << refused.firstLine;
}
