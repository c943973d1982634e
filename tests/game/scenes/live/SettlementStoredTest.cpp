// The live's settlement is on the device before the server hears of the live: a stop right
// after the first post keeps it, and a settlement the store refuses sends nothing until the
// alert's retry has settled it again, once.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "LiveRun.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"

namespace {

const char* kChart = R"([{},{"BAR":0,"BEAT":36,"BUTTON1":"1"},{"BAR":1,"BEAT":0,"BUTTON3":"1"}])";

// Another program's read of the store, held for a while: a commit meanwhile waits for it.
class HeldRead {
 public:
  HeldRead(const std::string& path, std::chrono::milliseconds holdFor) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM userInfo", -1, &stmt_, nullptr);
    sqlite3_step(stmt_);
    releaser_ = std::thread([this, holdFor] {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, holdFor, [this] { return done_; });
      sqlite3_finalize(stmt_);
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db_);
    });
  }
  ~HeldRead() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    released_.notify_all();
    releaser_.join();
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  std::mutex mutex_;
  std::condition_variable released_;
  bool done_ = false;
  std::thread releaser_;
};

class SettlementStored : public LiveRun {
 protected:
  // The live played to its last half second, its notes all hit.
  void playUntilTheSongEnds() {
    live.primeLive(kChart, kSongSeconds);
    live.start();
    live.playPerfectly();
    const auto nearTheEnd = [this] {
      return live.session().liveState == LiveSession::kPlay && live.session().liveClock() > kSongSeconds - 0.5f;
    };
    for (int i = 0; i < 60 * 10 && !nearTheEnd(); ++i) live.frame();
    ASSERT_TRUE(nearTheEnd());
  }
  static constexpr float kSongSeconds = 4.0f;
  static int storedHighScore() { return fieldOf(DataUser::getInstance()->userMusic_get(900, 2), "HIGH_SCORE").asInt(); }
  static int storedCoins() { return fieldOf(DataUser::getInstance()->userInfo_get(), "USER_COIN").asInt(); }
  static void refuseRecords(bool refuse) {
    userdb::Connection db;
    for (const char* write : {"INSERT", "UPDATE"}) {
      const std::string name = std::string("refuse_") + write;
      db.exec(refuse ? "CREATE TRIGGER " + name + " BEFORE " + write + " ON userMusic BEGIN SELECT RAISE(ABORT, 'full'); END"
                     : "DROP TRIGGER " + name);
    }
  }
};

}  // namespace

// The settlement's commit is kept waiting by a reader, which lets go after a while or when the
// first post goes out, where the game is killed. The device holds the clear all the same.
TEST_F(SettlementStored, a_stop_right_after_the_first_post_keeps_the_settlement) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    playUntilTheSongEnds();
    const HeldRead read(DataUser::getInstance()->getDatabasePath(), std::chrono::milliseconds(3000));
    host.onPost = [](const std::string&) { kill(getpid(), SIGKILL); };
    live.runUntilScene(60 * 20);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the first post went out";
  EXPECT_GT(storedHighScore(), 0);
}

TEST_F(SettlementStored, a_settlement_the_store_refuses_posts_nothing_and_the_retry_settles_it_once) {
  ASSERT_NO_FATAL_FAILURE(playUntilTheSongEnds());
  DataUser* user = DataUser::getInstance();
  const int coins = storedCoins();
  refuseRecords(true);
  for (int i = 0; i < 60 * 20 && host.storageFullRetries.empty(); ++i) live.frame();
  ASSERT_EQ(host.storageFullRetries.size(), 1u);
  EXPECT_TRUE(host.posts.empty());
  EXPECT_EQ(storedCoins(), coins);
  EXPECT_EQ(user->userCoin, coins) << "the status shows what the store holds";

  refuseRecords(false);
  host.storageFullRetries[0]();
  live.runUntilScene(60 * 20);
  EXPECT_EQ(host.scene, 30);
  ASSERT_FALSE(host.posts.empty());
  EXPECT_EQ(host.posts.front(), "postScore");
  EXPECT_GT(storedHighScore(), 0);
  EXPECT_EQ(storedCoins(), coins + fieldOf(user->liveResult, "gainCoin").asInt());
  EXPECT_EQ(user->userCoin, storedCoins());
}
