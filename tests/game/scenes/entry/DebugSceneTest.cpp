// The debug menu against the local game server: its movie fetched afresh, the four
// advertising test buttons, and the way home.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/FileUtils.h"

#include "app/HostActivity.h"
#include "app/Manager.h"
#include "EntryJourney.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "scenes/entry/DebugScene.h"
#include "scenes/top/Top.h"

namespace {

using DebugMenu = EntryJourney;

// Its buttons are the same picture, told apart by their tags.
engine::MenuItem* button(int tag) {
  const auto found = engine::findNodes(Base::getRunningBase(), [tag](engine::Node* n) {
    return dynamic_cast<engine::MenuItem*>(n) && n->getTag() == tag;
  });
  return found.empty() ? nullptr : static_cast<engine::MenuItem*>(found.front());
}

TEST_F(DebugMenu, fetches_its_movie_afresh_sends_each_button_s_command_and_a_tap_leads_home) {
  serveSamplePack();
  engine::FileUtils::getInstance().createDirectory(resource("image/chara/large"));
  std::ofstream(resource("image/chara/large/title2.mp4")) << "stale";
  Manager::gotoScene(901);
  ASSERT_TRUE(reach<DebugScene>());
  ASSERT_TRUE(stepUntil([] { return button(3) != nullptr; }));
  std::ifstream movie(resource("image/chara/large/title2.mp4"));
  const std::string text((std::istreambuf_iterator<char>(movie)), std::istreambuf_iterator<char>());
  EXPECT_NE(text, "stale") << "the server's copy replaced it";

  struct Case {
    int tag;
    engine::Vec2 at;
    const char* command;
    int value;
  };
  for (const Case& c : {Case{0, {100, 255}, "setBannerVisible", 0}, Case{1, {200, 355}, "setBannerVisible", 1},
                        Case{2, {200, 455}, "showInterstitial", 0}, Case{3, {400, 455}, "showRewardVideo", 0}}) {
    engine::MenuItem* item = button(c.tag);
    ASSERT_NE(item, nullptr) << c.command;
    EXPECT_EQ(item->convertToWorldSpace({item->getContentSize().width / 2, item->getContentSize().height / 2}), c.at)
        << c.command;
    HostActivity::getInstance().reset();
    item->activate();
    ASSERT_EQ(HostActivity::getInstance().record().size(), 1u) << c.command;
    EXPECT_EQ(HostActivity::getInstance().record()[0].name, c.command);
    EXPECT_EQ(HostActivity::getInstance().record()[0].i1, c.value) << c.command;
  }
  HostActivity::getInstance().reset();
  running<DebugScene>()->gotoDebug(nullptr);
  EXPECT_TRUE(HostActivity::getInstance().record().empty()) << "no button, no command";
  backend.tap({568, 320});
  EXPECT_TRUE(reach<Top>()) << "the tap stopped the movie";
}

}  // namespace
