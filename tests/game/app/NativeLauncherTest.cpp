/*
 * Checks the bridge from game code to the host: NativeLauncher and ActivityAccessor calls go to
 * the shared HostActivity, which records each one as a HostCommand and may answer through
 * registered handlers. A host method can be switched off to see what callers get without it. The
 * last tests go past the recording and start a real process, with a fake xdg-open placed first on
 * PATH.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/ActivityAccessor.h"
#include "core/HostActivity.h"
#include "core/NativeLauncher.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

class HostBridge : public ::testing::Test {
 protected:
  HostBridge() {
    HostActivity::getInstance().reset();
    // Collects log lines for the whole test. The sink captures this object, so the destructor has
    // to restore the previous one before logged_ is gone.
    previousSink_ = engine::setLogSink([this](const std::string& line) { logged_ += line + "\n"; });
  }
  ~HostBridge() override {
    engine::setLogSink(previousSink_);
    HostActivity::getInstance().reset();
  }
  HostActivity& host() { return HostActivity::getInstance(); }
  const std::string& logged() const { return logged_; }

 private:
  std::string logged_;
  engine::LogSink previousSink_;
};

}  // namespace

TEST_F(HostBridge, commands_reach_the_host_with_every_argument_unchanged) {
  struct Case {
    const char* command;
    const char* s1;
    const char* s2;
    const char* s3;
    int i1, i2, i3;
    HostCommand expected;
  };
  // Null strings arrive as empty ones, and the payment row carries the smallest and largest 32-bit
  // integers to show that neither is cut or altered.
  const Case cases[] = {
      {"onGA", "Vivlune", "showScreen", "Top", 1, 0, 0,
       {"nativeLaunch", "onGA", "Vivlune", "showScreen", "Top", 1, 0, 0}},
      {"onLocalNotification", "スタミナ", "スタミナが全回復しました！", "", 3600, 100, 0,
       {"nativeLaunch", "onLocalNotification", "スタミナ", "スタミナが全回復しました！", "", 3600, 100, 0}},
      {"setBannerVisible", nullptr, nullptr, nullptr, 1, 0, 0,
       {"nativeLaunch", "setBannerVisible", "", "", "", 1, 0, 0}},
      {"onPayment", "jewel_100", "JPY", "", -2147483647 - 1, 1, 2147483647,
       {"nativeLaunch", "onPayment", "jewel_100", "JPY", "", -2147483647 - 1, 1, 2147483647}},
  };
  for (const Case& c : cases) {
    NativeLauncher::nativeLaunch(c.command, c.s1, c.s2, c.s3, c.i1, c.i2, c.i3);
  }
  const auto record = host().record();
  // Must stop the test on a mismatch, because the loop below indexes both lists together.
  ASSERT_EQ(record.size(), std::size(cases));
  for (size_t i = 0; i < record.size(); ++i) {
    EXPECT_EQ(record[i], cases[i].expected) << cases[i].command;
  }
}

TEST_F(HostBridge, a_host_without_nativeLaunch_receives_nothing) {
  host().setMethodAvailable(HostActivity::kNativeLaunch, false);
  NativeLauncher::nativeLaunch("onGA", "Vivlune", "eval", "STAR_5", 1, 0, 0);
  EXPECT_TRUE(host().record().empty());
}

TEST_F(HostBridge, nativeLaunchInt_gives_minus_one_unless_the_host_answers) {
  EXPECT_EQ(NativeLauncher::nativeLaunchInt("getAdMobValue", "", "", "", 0, 0, 0), -1);
  EXPECT_EQ(NativeLauncher::nativeLaunchInt("getAdMobValue", "", "", "", 1, 0, 0), -1);

  // Doubling the argument proves that both the number and the answer pass through: 21 goes in and
  // 42 comes back.
  host().setIntCommand("answer", [](const HostCommand& command) { return command.i1 * 2; });
  EXPECT_EQ(NativeLauncher::nativeLaunchInt("answer", "", "", "", 21, 0, 0), 42);
  // The handler stays registered, so -1 now comes from the absent method alone.
  host().setMethodAvailable(HostActivity::kNativeLaunchInt, false);
  EXPECT_EQ(NativeLauncher::nativeLaunchInt("answer", "", "", "", 21, 0, 0), -1);
}

TEST_F(HostBridge, device_name_comes_from_the_machine_or_not_at_all) {
  const auto name = ActivityAccessor::doStringFunction("getDeveiceName", "");
  ASSERT_TRUE(name.has_value());
  EXPECT_FALSE(name->empty());
  EXPECT_EQ(*name, HostActivity::machineModelName());
  EXPECT_EQ(logged().find("methodInfo"), std::string::npos);

  host().setMethodAvailable(HostActivity::kDoStringFunction, false);
  EXPECT_FALSE(ActivityAccessor::doStringFunction("getDeveiceName", "").has_value());
  EXPECT_NE(logged().find("false == methodInfo"), std::string::npos);
}

TEST_F(HostBridge, the_older_functions_reach_the_host_with_their_arguments_and_answer_zero_without_it) {
  // One handler serves both integer calls. The text version sends 0 as the number and gets 1,
  // while the other sends 6 and gets 7.
  host().setIntCommand("getVolume", [](const HostCommand& command) { return command.i1 + 1; });
  ActivityAccessor::doFunction("showToast", "こんにちは");
  ActivityAccessor::doFunctionWithArg("track", "a", "b", "c", "d");
  ActivityAccessor::doFunctionInt("vibrate", 300);
  EXPECT_EQ(ActivityAccessor::doIntFunction("getVolume", ""), 1);
  EXPECT_EQ(ActivityAccessor::doIntFunctionInt("getVolume", 6), 7);
  EXPECT_EQ(ActivityAccessor::doIntFunction("unknown", ""), 0) << "a function the desktop does not answer";
  // The unanswered call is recorded too. The fourth text of doFunctionWithArg comes last, after
  // the three numbers.
  const std::vector<HostCommand> expected = {
      {HostActivity::kDoFunction, "showToast", "こんにちは", "", "", 0, 0, 0},
      {HostActivity::kDoFunctionWithArg, "track", "a", "b", "c", 0, 0, 0, "d"},
      {HostActivity::kDoFunctionInt, "vibrate", "", "", "", 300, 0, 0},
      {HostActivity::kDoIntFunction, "getVolume", "", "", "", 0, 0, 0},
      {HostActivity::kDoIntFunctionInt, "getVolume", "", "", "", 6, 0, 0},
      {HostActivity::kDoIntFunction, "unknown", "", "", "", 0, 0, 0},
  };
  EXPECT_EQ(host().record(), expected);
  EXPECT_EQ(logged().find("methodInfo"), std::string::npos);

  host().reset();
  for (const char* method : {HostActivity::kDoFunction, HostActivity::kDoFunctionWithArg, HostActivity::kDoIntFunction,
                             HostActivity::kDoIntFunctionInt, HostActivity::kDoFunctionInt}) {
    host().setMethodAvailable(method, false);
  }
  // Registered again after the reset, with an answer other than 0, so the zeros below show that
  // the host was never asked.
  host().setIntCommand("getVolume", [](const HostCommand&) { return 5; });
  ActivityAccessor::doFunction("showToast", "");
  ActivityAccessor::doFunctionWithArg("track", "", "", "", "");
  ActivityAccessor::doFunctionInt("vibrate", 1);
  EXPECT_EQ(ActivityAccessor::doIntFunction("getVolume", ""), 0);
  EXPECT_EQ(ActivityAccessor::doIntFunctionInt("getVolume", 1), 0);
  EXPECT_TRUE(host().record().empty());
  size_t lines = 0;
  // Resumes one character after each hit and so counts every occurrence. The log held no
  // "methodInfo" before the reset, which leaves exactly one line for each of the five calls.
  for (size_t at = logged().find("false == methodInfo"); at != std::string::npos; at = logged().find("false == methodInfo", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 5u);
}

TEST_F(HostBridge, clipboard_text_reaches_the_handler_and_never_the_log) {
  std::string copied;
  host().setClipboardHandler([&](const std::string& text) { copied = text; });
  NativeLauncher::nativeLaunch("onClipBoard", "HANDOVER-7Q2X-9ZK4", "", "", 0, 0, 0);
  EXPECT_EQ(copied, "HANDOVER-7Q2X-9ZK4");
  EXPECT_NE(logged().find("onClipBoard"), std::string::npos);
  // Looks for just the start of the text, so even a shortened copy in the log would fail.
  EXPECT_EQ(logged().find("HANDOVER"), std::string::npos);
}

TEST_F(HostBridge, mail_goes_to_the_url_opener) {
  std::string opened;
  host().setUrlOpener([&](const std::string& url) { opened = url; });
  const std::string mail = "mailto:support@vivlune.example?subject=Vivlune♪お問い合わせ";
  NativeLauncher::nativeLaunch("onMail", mail.c_str(), "", "", 0, 0, 0);
  EXPECT_EQ(opened, mail);
}

namespace {

// A fake xdg-open on a private PATH that writes each argument on its own line.
class FakeDesktopOpener {
 public:
  FakeDesktopOpener() : previousPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const std::string script = dir_.path() + "xdg-open";
    // The arguments go to a ".part" file that is then renamed. A rename within one folder is
    // atomic, so the waiting test finds either no output or all of it, never half a file.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << output()
                          << ".part\"\nmv \"" << output() << ".part\" \"" << output() << "\"\n";
    chmod(script.c_str(), 0755);
    // The private folder comes first so that the fake wins over an installed xdg-open. The system
    // folders remain because the script needs mv.
    setenv("PATH", (dir_.path() + ":/usr/bin:/bin").c_str(), 1);
  }
  ~FakeDesktopOpener() { setenv("PATH", previousPath_.c_str(), 1); }
  std::string output() const { return dir_.path() + "arguments"; }

  // The opener runs detached: wait for its output, with a generous limit.
  std::string awaitArguments() const {
    // 500 tries of 20 ms make about 10 seconds. After that the empty result fails the comparison
    // instead of hanging the test.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(output());
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

 private:
  TempDir dir_;
  std::string previousPath_;
};

}  // namespace

TEST_F(HostBridge, the_desktop_opener_passes_the_address_as_one_argument) {
  FakeDesktopOpener opener;
  // Holds a space, quotes, an ampersand, a semicolon and two command substitutions. A shell would
  // split or run parts of it, whereas one unchanged output line shows that it arrived whole.
  const std::string url = "https://example.test/a?b=1&c=$(touch pwned);`id` 'x'";
  ASSERT_TRUE(HostActivity::openWithDesktop(url));
  EXPECT_EQ(opener.awaitArguments(), url + "\n");
}

TEST_F(HostBridge, the_desktop_opener_refuses_other_schemes) {
  FakeDesktopOpener opener;
  for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://", ""}) {
    EXPECT_FALSE(HostActivity::openWithDesktop(url)) << url;
  }
}

TEST_F(HostBridge, the_desktop_opener_reports_a_missing_xdg_open) {
  const std::string previous = std::getenv("PATH") ? std::getenv("PATH") : "";
  TempDir empty;
  // With only an empty folder on PATH, the lookup cannot find an opener, and the call has to
  // report that itself.
  setenv("PATH", empty.path().c_str(), 1);
  EXPECT_FALSE(HostActivity::openWithDesktop("https://example.test/"));
  setenv("PATH", previous.c_str(), 1);
}
