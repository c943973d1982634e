// The song-detail popup on a real user store: what it offers by the song's lyrics, clears,
// store address and daily days, and its lyrics pages fetched one by one from the local game
// server on the sample pack as built.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/GameConfig.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/OpenURL.h"
#include "framework/OverlayTags.h"
#include "framework/ScreenLink.h"
#include "net/DataServer.h"
#include "support/LocalGameServer.h"
#include "support/ScreenFixture.h"
#include "support/Taps.h"
#include "widgets/NodeCommonMusicDetail.h"

namespace fs = std::filesystem;

namespace {

// Buttons are found by the picture they show, so these paths also tell the state of a tab: the
// open one shows its "on" picture and the other its "off" picture.
constexpr const char* kInfoOn = "image/live/btn_info1_on.png";
constexpr const char* kInfoOff = "image/live/btn_info1_off.png";
constexpr const char* kLyricsOff = "image/live/btn_info2_off.png";
constexpr const char* kLyricsOn = "image/live/btn_info2_on.png";
constexpr const char* kClose = "image/live/btn_info_close.png";
constexpr const char* kBuy = "image/live/btn_info_buy.png";

// Fills the song table for every test, but starts no server; the two lyrics tests do that
// themselves.
class MusicDetail : public ScreenFixture {
 protected:
  void SetUp() override {
    if (!useSamplePackPictures()) GTEST_SKIP() << "no sample pack built";
    // Song 4 has two lyrics pages and a store address, song 2 has no lyrics, and song 3 has lyrics
    // but no usable address. Both "0" and "0.0000000" stand for no address.
    DataMaster::getInstance()->primeTable("master_music.json", R"([{},
        {"ID": 4, "TITLE": "fourth", "TYPE": 1, "CREDIT": "作詞：A\n作曲：B", "LYRICS": 2, "STORE_ANDROID": "https://example.com/4"},
        {"ID": 2, "TITLE": "second", "TYPE": 2, "STORE_ANDROID": "0"},
        {"ID": 3, "TITLE": "third", "TYPE": 3, "LYRICS": 1, "STORE_ANDROID": "0.0000000"}])");
    screen = runRecordingScreen();
  }
  void TearDown() override {
    // Reset before the early return, because a test's opener captures a local list by reference
    // and must not outlive it.
    engine::setURLOpener(nullptr);
    if (!server) return;
    DataServer::getInstance()->setSceneLink(nullptr);
    server->stop();
    GameConfig::reset();
  }
  // Position 0 in the list is difficulty 1, so {4, 5} stores four clears on the first and five on
  // the second.
  static void clearSong(int id, const std::vector<int>& clearsByDifficulty) {
    DataUser* user = DataUser::getInstance();
    for (size_t level = 0; level < clearsByDifficulty.size(); ++level) {
      const FieldMap record{{"MUSIC_ID", id},
                            {"DIFFICULTY", static_cast<int>(level) + 1},
                            {"PLAY_COUNT", clearsByDifficulty[level]},
                            {"CELAR_COUNT", clearsByDifficulty[level]}};
      // A record that was found carries the song's own id. It is then updated instead of inserted,
      // so repeated calls for one song replace its counts and do not add to them.
      const bool stored = fieldOf(user->userMusic_get(id, static_cast<int>(level) + 1), "MUSIC_ID").asInt() == id;
      stored ? user->userMusic_update(record) : user->userMusic_insert(record);
    }
  }
  NodeCommonMusicDetail* show(int id) {
    screen->showMusicDetailPopup({{"MUSIC_ID", id}});
    settle();
    engine::Node* layer = screen->getChildByTag(overlay::kMusicDetailTag);
    // The popup layer and the detail inside it share a tag, hence the second lookup. The result is
    // null when no popup is open.
    return dynamic_cast<NodeCommonMusicDetail*>(layer ? layer->getChildByTag(overlay::kMusicDetailTag) : nullptr);
  }
  bool has(const char* image) const { return buttonShowing(screen, image) != nullptr; }
  // Only a visible label with exactly this text counts, so text on a hidden tab is not found.
  bool says(const std::string& text) const {
    return engine::findNode(screen, [&](engine::Node* node) {
             auto* label = dynamic_cast<engine::Label*>(node);
             return label && label->isVisible() && label->getString() == text;
           }) != nullptr;
  }
  void tap(const char* image) {
    engine::Node* button = buttonShowing(screen, image);
    // A failed assertion leaves only this helper; the test that called it carries on.
    ASSERT_NE(button, nullptr) << image;
    backend.tap(middleOf(button));
    settle();
  }
  std::string lyricsPage(int page) const {
    return writable.path() + "resource/image/chara/large/music4_" + std::to_string(page) + ".png";
  }

  RecordingScreen* screen = nullptr;
  // Declared before the server so that the folder is removed only after the server is destroyed.
  TempDir records;
  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(MusicDetail, tabs_note_and_buttons_follow_the_lyrics_the_clears_and_the_store_address) {
  struct Case {
    const char* name;
    int song;
    std::vector<int> clears;
    bool tabs;
    const char* note;
    // The lyrics open after ten clears summed over the difficulties. 4 + 5 leaves one to go, 4 + 5
    // + 1 removes the note, and a song never played shows ten.
    bool buy;
  } cases[] = {
      {"no lyrics, store address 0", 2, {}, false, nullptr, false},
      {"nine clears over two difficulties", 4, {4, 5}, true, "※あと1回クリアで歌詞開放", true},
      {"ten clears", 4, {4, 5, 1}, true, nullptr, true},
      {"never played, store address 0.0000000", 3, {}, true, "※あと10回クリアで歌詞開放", false},
  };
  const float w = engine::Director::getInstance()->getVisibleSize().width;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearSong(c.song, c.clears);
    NodeCommonMusicDetail* detail = show(c.song);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(has(kInfoOn), c.tabs);
    EXPECT_EQ(has(kLyricsOff), c.tabs);
    if (c.note) {
      EXPECT_TRUE(says(c.note));
    }
    // When nothing remains the note must be absent, not shown with a zero.
    EXPECT_FALSE(says("※あと0回クリアで歌詞開放"));
    EXPECT_EQ(has(kBuy), c.buy);
    // Alone, the close button stands in the middle; with the buy button beside it, it moves 100 to
    // the left.
    EXPECT_FLOAT_EQ(middleOf(buttonShowing(screen, kClose)).x, c.buy ? w / 2 - 100 : w / 2);
    screen->closeMusicDetailPopup();
    EXPECT_FALSE(screen->isMusicDetailOpen);
    EXPECT_EQ(screen->getChildByTag(overlay::kMusicDetailTag), nullptr);
  }
}

TEST_F(MusicDetail, one_popup_at_a_time_its_buy_button_opens_the_store_and_close_ends_it) {
  std::vector<std::string> opened;
  engine::setURLOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ASSERT_NE(show(4), nullptr);
  // A popup is already open, so this request for another song is ignored. The store address opened
  // below is still that of song 4.
  screen->showMusicDetailPopup({{"MUSIC_ID", 2}});
  int layers = 0;
  for (engine::Node* child : screen->getChildren()) layers += child->getTag() == overlay::kMusicDetailTag ? 1 : 0;
  EXPECT_EQ(layers, 1);
  tap(kBuy);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/4"});
  tap(kClose);
  EXPECT_FALSE(screen->isMusicDetailOpen);
  EXPECT_EQ(screen->getChildByTag(overlay::kMusicDetailTag), nullptr);
}

TEST_F(MusicDetail, a_daily_live_names_the_days_the_song_is_offered) {
  struct Case {
    std::vector<const char*> flags;
    const char* text;
  } cases[] = {
      {{"OPEN_MON", "OPEN_WED", "OPEN_SUN"}, "配信日：月,水,日"},
      {{"OPEN_SAT"}, "配信日：土"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    FieldMap row{{"ID", 1}, {"LEVEL", 1}};
    // Only the offered days are set; a missing flag counts as not offered. The days are joined in
    // week order from Monday to Sunday, and with no flag the text is empty.
    for (const char* flag : c.flags) row[flag] = 1;
    EXPECT_EQ(NodeCommonMusicDetail::dayText(row), c.text);
  }
  DataUser* user = DataUser::getInstance();
  // The daily type together with difficulty 2 selects the row with ID 4 and LEVEL 2, whose Tuesday
  // and Friday flags give the text.
  user->liveType = 1;
  user->selectedDifficulty = 2;
  DataMaster::getInstance()->primeTable("master_title_daily.json",
                                        R"([{}, {"ID": 4, "LEVEL": 2, "OPEN_TUE": 1, "OPEN_FRI": 1}])");
  ASSERT_NE(show(4), nullptr);
  EXPECT_TRUE(says("配信日：火,金"));
  // The user state is a shared singleton, so the daily type is set back.
  user->liveType = 0;
}

TEST_F(MusicDetail, the_lyrics_pages_are_fetched_one_by_one_and_then_shown) {
  server = startLocalGameServer(samplePackDir(), records.path() + "devserver.sqlite");
  ASSERT_TRUE(server);
  DataServer::getInstance()->setSceneLink(&ScreenLink::running());
  // Ten clears are exactly enough to open the lyrics.
  clearSong(4, {10});
  fs::create_directories(fs::path(lyricsPage(1)).parent_path());
  std::ofstream(lyricsPage(1));  // empty: counts as missing
  NodeCommonMusicDetail* detail = show(4);
  ASSERT_NE(detail, nullptr);

  tap(kLyricsOff);
  EXPECT_TRUE(has(kLyricsOn));
  // Task 2 makes each stored page lead on to the next one, and to the lyrics layer after the last.
  EXPECT_EQ(screen->afterDownloadTask, 2);
  ASSERT_TRUE(stepUntilWithin([&] { return detail->lyricsLayer != nullptr; }, std::chrono::seconds(30)));
  EXPECT_GT(fs::file_size(lyricsPage(1)), 0u);
  EXPECT_GT(fs::file_size(lyricsPage(2)), 0u);
  // One request for the empty first page and one for the missing second.
  EXPECT_EQ(server->requestCount("/api/v1/resource/dl"), 2);
  EXPECT_TRUE(detail->lyricsLayer->isVisible());
  EXPECT_FALSE(detail->infoLayer->isVisible());

  tap(kInfoOff);
  EXPECT_TRUE(detail->infoLayer->isVisible());
  // Going back only hides the lyrics layer; it is kept, so the pointer is still valid here.
  EXPECT_FALSE(detail->lyricsLayer->isVisible());
  EXPECT_TRUE(has(kLyricsOff));
}

TEST_F(MusicDetail, lyrics_arriving_after_the_player_went_back_to_the_information_stay_hidden) {
  server = startLocalGameServer(samplePackDir(), records.path() + "devserver.sqlite");
  ASSERT_TRUE(server);
  DataServer::getInstance()->setSceneLink(&ScreenLink::running());
  clearSong(4, {12});
  NodeCommonMusicDetail* detail = show(4);
  ASSERT_NE(detail, nullptr);
  tap(kLyricsOff);
  // Back to the information while the pages are on their way.
  detail->onMusicDetail(buttonShowing(screen, kInfoOff));
  EXPECT_TRUE(has(kInfoOn));
  // Waits for the second file and not for the layer, because the layer may never be built once the
  // player has left the tab.
  ASSERT_TRUE(stepUntilWithin([&] { return fs::exists(lyricsPage(2)) && fs::file_size(lyricsPage(2)) > 0; },
                              std::chrono::seconds(30)));
  settle();
  EXPECT_TRUE(detail->infoLayer->isVisible());
  // Both outcomes are accepted: no layer at all, or one that was built but stays hidden.
  EXPECT_TRUE(detail->lyricsLayer == nullptr || !detail->lyricsLayer->isVisible());
  EXPECT_TRUE(has(kInfoOn));
}

}  // namespace
