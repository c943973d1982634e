// The debug menu against the local game server: its movie fetched afresh, the four
// advertising test buttons, and the way home; in a development build the way in from home and
// the story viewer it pushes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/FileUtils.h"

#include "EntryJourney.h"
#include "core/HostActivity.h"
#include "core/Manager.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NodeQuery.h"
#include "scenes/entry/DebugScene.h"
#include "scenes/story/DebugStoryScene.h"
#include "scenes/top/Top.h"
#include "support/HomeVisit.h"

namespace {

using DebugMenu = EntryJourney;

// Its buttons are the same picture, told apart by their tags.
engine::MenuItem* button(int tag) {
  const auto found = engine::findNodes(Base::getRunningBase(), [tag](engine::Node* n) {
    return dynamic_cast<engine::MenuItem*>(n) && n->getTag() == tag;
  });
  return found.empty() ? nullptr : static_cast<engine::MenuItem*>(found.front());
}

// Its story entry stands.
bool hasStoryEntry() {
  Base* menu = Base::getRunningBase();
  return menu && !engine::findNodes(menu, [](engine::Node* node) {
                    const auto* label = dynamic_cast<engine::Label*>(node);
                    return label && label->getString() == "ストーリー";
                  }).empty();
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

// A development build's home screen leads to the menu; its story entry pushes the model
// viewer over it (the tap leaves the movie playing), the viewer's skip comes back to the menu
// as it was, and the menu goes home once its movie ends.
TEST_F(DebugMenu, a_development_build_reaches_it_from_home_and_its_story_entry_pushes_the_viewer) {
  if (!Manager::kDevelopmentBuild) GTEST_SKIP() << "not a development build";
  serveSamplePack();
  ASSERT_NO_FATAL_FAILURE(makeReturningPlayer());
  Top* home = visitHome(backend);
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->debugMenuButton, nullptr);
  settle(30);
  tapButton("image/home/btn_debug.png");
  ASSERT_TRUE(reach<DebugScene>());
  ASSERT_TRUE(stepUntil([] { return hasStoryEntry(); }));
  settle();
  tapButton("image/system/btn_home.png");
  ASSERT_TRUE(reach<DebugStoryScene>()) << "the tap on the entry pushed the viewer";
  settle(DebugStoryScene::kStartFrames + 2);
  backend.tap({568, 320});
  settle();
  EXPECT_NE(running<DebugStoryScene>(), nullptr) << "a tap on the viewer leaves the menu beneath alone";
  tapButton("image/story/btn_skip.png");
  ASSERT_TRUE(reach<DebugScene>());
  EXPECT_TRUE(hasStoryEntry()) << "back on the menu as it was";
  EXPECT_TRUE(reach<Top>()) << "the movie's end leads home";
}

}  // namespace
