// GameJourney: a player's way through the game, from the application's own start
// (GameApplication::onLaunch) on the headless director, against the local game server
// serving the sample pack as built and the packaged assets beside it. Taps go through the
// touch dispatch onto what the screen shows: a picture by its name, a label by its text.
// Every engine log line is kept. Skips when the pack is not built; links vl_devserver.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NodeQuery.h"
#include "framework/Base.h"
#include "server/DevServer.h"
#include "support/NotePlayer.h"
#include "support/ScreenFixture.h"

class GameGachaTopScene;
class GameLiveSelectScene;
class GameStoryScene;

class GameJourney : public ScreenFixture {
 protected:
  using Seconds = std::chrono::seconds;

  void SetUp() override;
  void TearDown() override;

  // Runs the application's launch: the splash scene comes first.
  void launch();
  // A first start through the terms and the whole tutorial to the home screen, its requests
  // answered and the news it opens closed.
  void reachHomeOnFirstStart();
  // A first start through the terms to the tutorial's first overlay.
  void reachTutorialOnFirstStart();
  // From the tutorial's first overlay to home with the tutorial finished: the overlays, the
  // practice live, the stories (the player's name typed), the tutorial live through the song
  // select, its result and the first draw. seen gets each station as it stands ("overlay-N",
  // "practice", "practice-end", "story-N", "stage-opened", "song-opened", "songs", "guests", "unit", "live", "result-PANEL",
  // "gacha-balloon-N", "gacha", "gacha-confirm", "gacha-animation", "gacha-result").
  void walkTutorial(const std::function<void(const std::string&)>& seen = {});
  // On through what home's start-up chain shows on its way (the title movie, the title, the
  // day's login bonus and its login event) until the home screen shows its news.
  void reachHomeNews();
  template <typename Screen>
  static Screen* running() {
    return dynamic_cast<Screen*>(Base::getRunningBase());
  }
  // The first node of that class in the running scene (a panel, a popup); nullptr when none.
  template <typename Node>
  static Node* findNode() {
    return dynamic_cast<Node*>(engine::findNode(engine::Director::getInstance()->getRunningScene(),
                                                [](engine::Node* node) { return dynamic_cast<Node*>(node) != nullptr; }));
  }
  // Steps until the running screen is of that class; false when the time runs out.
  template <typename Screen>
  bool reach(Seconds limit = Seconds(120)) {
    return stepUntil([] { return running<Screen>() != nullptr; }, limit);
  }
  bool stepUntil(const std::function<bool()>& done, Seconds limit = Seconds(120));
  // Steps while the screen shows the game's loading indicator (its requests are out).
  bool waitWhileLoading(Seconds limit = Seconds(60));

  // Taps the centre of the topmost shown button (or picture) drawn from that picture
  // ("image/system/btn_ok.png"), or of the first shown label with that text (a list's first
  // row); false when the screen has none.
  bool tapPicture(const std::string& picture);
  // The same tap, with no frame stepped after it: what the test does next comes before the
  // frame that would handle the tap's answers.
  bool tapPictureUnsettled(const std::string& picture);
  bool tapText(const std::string& text);
  // A shown label with the text on the running screen.
  bool hasText(const std::string& text) const;
  // The index-th shown button (or picture) drawn from that picture, in reading order.
  bool tapPicture(const std::string& picture, size_t index);
  bool showsPicture(const std::string& picture) const;
  size_t countPictures(const std::string& picture) const;
  // The shown buttons and pictures drawn from that picture, in drawing order.
  std::vector<engine::Node*> picturesShown(const std::string& picture) const;
  // A finger drawn from one point to the other in steps, as a scroll.
  void drag(engine::Vec2 from, engine::Vec2 to);
  void tapAt(engine::Vec2 point);

  // At the live select: turns the disc carousel until the song stands in the middle (0: the
  // one it opens on, or the next that is not locked), taps it, takes the first guest and starts the live with the party
  // shown; false when a step does not come. atPanel is called as the event multiplier's
  // offer ("multiplier", taken as it stands), the guests ("guests") and the unit ("unit")
  // stand shown.
  bool startLiveOnSong(int musicId = 0, const std::function<void(const std::string&)>& atPanel = {});
  // At the live select: answers what its entry shows (an opened story stage: later; an opened
  // song: OK, which builds the select anew) until its song panel stands idle; atPopup gets
  // "stage-opened" or "song-opened" as each stands shown.
  bool answerMusicSelectPopups(Seconds limit = Seconds(60),
                               const std::function<void(const std::string&)>& atPopup = {});
  // At the live select: taps the normal songs' tab when another kind is shown and waits for
  // the select built anew; true when the normal songs stand.
  bool chooseNormalSongs();
  // Through what home's start-up checks show after a day change (the day's login bonus, its
  // stamp cards) until the screen they lead to stands; false when it does not come.
  bool passHomeChecksUntil(const std::function<bool()>& reached, Seconds limit = Seconds(120));
  // Waits for home's buttons and answers what its start-up chain offers on the way (a story
  // the day opened: later); false when home does not stand within the wait.
  bool homeStands();
  // At home, once its buttons stand: turns the banner carousel to the banner of that master
  // row and taps it; false when home has no such banner.
  bool tapHomeBanner(int bannerId);
  // Turns the carousel one slot at a time (with its right arrow) until the song is centred
  // (0: a song that is not locked).
  bool turnCarouselTo(int musicId);
  // While an event runs, a tap on a disc may offer the live at a multiple of its cost: whether
  // the offer stands shown, and taking it as it stands (yes); false when none stands.
  static bool multiplierOffered();
  bool takeMultiplierOffer();
  // Taps the disc in the middle of the carousel.
  void tapCentredDisc();

  // Plays the running live through to its end, hitting every note on time.
  bool playLiveToTheEnd(Seconds limit = Seconds(240));
  // Steps the running live until its song clock reaches the time.
  bool playLiveUntil(float songSeconds);
  // On the result screen: waits for each panel to finish, answers its popups with their OK
  // and taps on, until the screen is left; seen gets each panel's name ("score", "gain",
  // "love", "mission", "score-event", "team-score-event", "exchange-event", "level-up-event",
  // "pvp", "pvp-gain")
  // once it has finished and each popup's ("gain-popup", ...; a dropped card's detail
  // "gain-card") as it stands open.
  bool walkResultPanels(const std::function<void(const std::string&)>& seen = {}, Seconds limit = Seconds(180));
  // The running live's session; nullptr when no live runs.
  static LiveSession* runningLive();

  // The log lines that hold the text.
  std::vector<std::string> logLinesWith(const std::string& text) const;

  // While set, every wait taps the retry of the communication popup when it stands, as a
  // player does: requests with short time-outs (the PvP room's 2 s) can miss them on a
  // loaded machine.
  bool retriesFailedRequests = false;

  // The name a new player types in the first story; the song time a live is shown at.
  static constexpr const char* kPlayerName = "ハル";
  static constexpr float kLiveShownAt = 7.5f;

  std::unique_ptr<devserver::DevServer> server;
  GameApplication app;
  TempDir records;

 private:
  std::vector<engine::Node*> shownNodes(const std::function<bool(engine::Node*)>& test) const;
  bool tapNode(engine::Node* node);
  bool stepLive(const std::function<bool()>& done, Seconds limit);
  void playTutorialLive(const std::function<void(const std::string&)>& seen);
  void readTutorialStory(GameStoryScene* story);
  // The first draw on the gacha top: its balloons, the draw button and the confirmation.
  void walkFirstDraw(GameGachaTopScene* top, const std::function<void(const std::string&)>& once);

  std::unique_ptr<NotePlayer> player_;
  const LiveSession* playedSession_ = nullptr;
  engine::RefPtr<engine::Ref> playedLive_;
  std::vector<std::string> previousSearchPaths_;
  std::vector<std::string> log_;
  engine::LogSink previousSink_;
};

// The live select stands once its server check has passed and it has built its song panel.
template <>
bool GameJourney::reach<GameLiveSelectScene>(Seconds limit);

