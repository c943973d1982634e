// The day's login bonus as a returning player meets it at home: once on the first home
// visit of each local day, across midnight at a month's end, with the login reported.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EntryJourney.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/top/Top.h"

namespace {

class LoginJourney : public EntryJourney {
 protected:
  void SetUp() override { engine::Clock::setTimeZone("Asia/Tokyo"); }
  void TearDown() override {
    engine::Clock::release();
    engine::Clock::setTimeZone("");
  }

  static void at(int year, int month, int day, int hour, int minute) {
    engine::Clock::fix(static_cast<double>(engine::Clock::fromLocalDate({year, month, day, hour, minute})));
  }

  static int presents(const std::string& event) {
    int count = 0;
    for (const FieldMap& present : DataUser::getInstance()->userPresent_get()) {
      count += fieldOf(present, "EVENT").asString() == event;
    }
    return count;
  }

  // Everything a label on the running screen says, one text after the other.
  static std::string texts() {
    std::string all;
    for (engine::Node* node : engine::findNodes(Base::getRunningBase(), [](engine::Node* n) {
           return dynamic_cast<engine::Label*>(n) != nullptr;
         })) {
      all += static_cast<engine::Label*>(node)->getString() + "|";
    }
    return all;
  }

  // The bonus screen to its end: optionally skipping the voices, then the tap that leaves.
  void takeTheBonus(bool skip) {
    ASSERT_TRUE(reach<LoginScene>());
    LoginScene* scene = running<LoginScene>();
    EXPECT_NE(scene->dailyCharaId, 9);
    if (skip) {
      ASSERT_NO_FATAL_FAILURE(tapButton("image/story/btn_skip.png"));
    }
    ASSERT_TRUE(stepUntil([] { return running<LoginScene>()->bonusState == LoginScene::kStampsDone; }));
    lastBoard = texts();
    backend.tap(kAnywhere);
  }

  std::string lastBoard;
};

}  // namespace

TEST_F(LoginJourney, the_first_home_visit_of_each_local_day_gives_the_bonus_once) {
  serveSamplePack();
  at(2027, 3, 31, 23, 50);
  ASSERT_NO_FATAL_FAILURE(makeReturningPlayer());
  // The player's first day was the day before.
  FieldMap info = DataUser::getInstance()->userInfo_get();
  info["LAST_LOGIN_TIME"] = std::to_string(engine::Clock::fromLocalDate({2027, 3, 30}));
  info["LAST_LOGIN_DAY"] = info["LOGIN_CONTINUE_COUNT"] = info["LOGIN_CONTINUE_COUNT_MAX"] = "1";
  DataUser::getInstance()->userInfo_update(info);
  Manager::gotoScene(0);
  ASSERT_NO_FATAL_FAILURE(takeTheBonus(true));
  EXPECT_NE(lastBoard.find("「コイン 500枚」"), std::string::npos) << lastBoard;
  EXPECT_NE(lastBoard.find("日でコイン1,000枚をプレゼント！"), std::string::npos) << lastBoard;
  // Login events run in the pack: their stamp cards come next, each its reward and a tap.
  ASSERT_TRUE(reach<LoginEventScene>());
  ASSERT_TRUE(stepUntil([this] {
    if (running<Top>()) return true;
    if (!running<LoginEventScene>()) return false;
    if (hasButton("image/system/btn_ok.png")) {
      tapButton("image/system/btn_ok.png");
    } else {
      backend.tap(kAnywhere);
    }
    return false;
  }));
  settle(60);
  EXPECT_NE(running<Top>(), nullptr) << "the day's bonus is given once";
  EXPECT_EQ(presents("LOGIN"), 1);
  EXPECT_EQ(presents("CONTINUE"), 1);

  // Home again after midnight.
  at(2027, 4, 1, 0, 1);
  Manager::gotoScene(0);
  ASSERT_NO_FATAL_FAILURE(takeTheBonus(false));
  EXPECT_NE(lastBoard.find("日でスタミナドリンク1個をプレゼント！"), std::string::npos) << lastBoard;
  ASSERT_TRUE(reach<LoginEventScene>());
  EXPECT_EQ(presents("LOGIN"), 2);
  EXPECT_EQ(presents("CONTINUE"), 2);
  info = DataUser::getInstance()->userInfo_get();
  EXPECT_EQ(fieldOf(info, "LAST_LOGIN_DAY").asInt(), 3);
  EXPECT_EQ(fieldOf(info, "LOGIN_CONTINUE_COUNT").asInt(), 3);
  const auto posts = server->progressPosts("login");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(posts[0].at("body"))["loginnum"], "2");
  EXPECT_EQ(nlohmann::json::parse(posts[1].at("body"))["loginnum"], "3");
}
