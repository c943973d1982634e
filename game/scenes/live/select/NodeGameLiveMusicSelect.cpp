/*
 * Runs the song panel of the live select. Entering settles the kind of live and the running event
 * in DataUser, then collects the offered song rows and builds the disc selector, difficulty
 * buttons, tabs and side buttons from them. The selector reports disc changes and taps through
 * eventFromView(); a change refreshes the buttons and the song info, a tap checks music file,
 * member limit and cost before the panel slides out to the guest select. The chosen song and
 * difficulty live in DataUser, so a later visit can restore them, and musicRows has one row per
 * song and difficulty.
 */
#include "scenes/live/select/NodeGameLiveMusicSelect.h"

#include <algorithm>

#include "core/AppData.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/master/MasterRows.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/live/select/NodeGameLiveMusicFilter.h"
#include "scenes/live/select/NodeMusicSelector.h"
#include "scenes/live/select/SelectKinds.h"
#include "widgets/live/SelectParts.h"
#include "widgets/live/SelectPositions.h"
#include "widgets/live/SongRankingButton.h"
#include "widgets/story/StoryListFrame.h"

namespace {
using namespace selectkinds;
constexpr int kTeamScoreEventTop = 3000;
constexpr int kLevelUpEventTop = 4000;
// Above the disc selector, which is added to the panel at z 1.
constexpr int kUiZ = 2;
// The recovery choice from the song select offers jewels whatever the player holds.
constexpr int kRecoverFromSongSelect = 0;
constexpr int kFilterZ = 4;
constexpr float kDifficultyPitch = 76;
constexpr float kDifficultyFiveShift = 20;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The open events in the order the running event is looked for. The event whose top the
// player opened last comes first while it runs and its kind fits the songs shown (event
// songs belong to score and team-score events): its top's lives count for it, not for
// whichever event opened first.
FieldMapList openEventsInLookOrder(const DataUser& user) {
  FieldMapList events = DataMaster::getInstance()->getOpenEvents();
  // The event is matched by its list id, the same "ID" that initValues() stores as eventListId.
  const auto opened = std::find_if(events.begin(), events.end(),
                                   [&user](const FieldMap& event) { return intOf(event, "ID") == user.openedEventListId; });
  if (opened == events.end()) return events;
  const int type = intOf(*opened, "TYPE");
  // The second case is a range test, so it depends on the numeric order of the event kinds from
  // kScoreEvent to kLevelUpEvent.
  const bool fits = user.liveType == kEventSongLive ? type == kScoreEvent || type == kTeamScoreEvent
                                                    : type >= kScoreEvent && type <= kLevelUpEvent;
  // Moves the opened event to the front and keeps the others in order: A, B, C with C opened
  // becomes C, A, B.
  if (fits) std::rotate(events.begin(), opened, opened + 1);
  return events;
}

}  // namespace

NodeGameLiveMusicSelect* NodeGameLiveMusicSelect::createWithParent(Base* parent) {
  return createForScene<NodeGameLiveMusicSelect>(parent);
}

FieldMapList NodeGameLiveMusicSelect::offeredRows() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  FieldMapList rows;
  if (user->liveType == kDailyLive) {
    rows = master->getMusicTitleDailyCanSelect();
  } else if (user->liveType == kEventSongLive) {
    // eventType and eventId are set by initValues(), which therefore has to run first. With
    // neither event kind the list stays empty and the panel shows its "no song" popup.
    if (user->eventType == kScoreEvent) rows = master->getMusicTitleScoreEventCanSelect(user->eventId);
    if (user->eventType == kTeamScoreEvent) rows = master->getMusicTitleTeamScoreEventCanSelect(user->eventId);
  } else {
    rows = master->getMusicTitleCanSelect();
  }
  // Event songs are never filtered, which matches the missing filter button there. passes() also
  // demands a record, so a filtered daily list holds just songs the player has a record of.
  if (user->isTutorialEnd && user->liveType != kEventSongLive && user->isMusicFilterSeted()) {
    std::erase_if(rows, [](const FieldMap& row) { return !NodeGameLiveMusicFilter::passes(row); });
  }
  for (FieldMap& row : rows) {
    const FieldMap record = user->userMusic_get(intOf(row, "ID"), intOf(row, "LEVEL"));
    const bool opened = intOf(record, "MUSIC_ID") != 0 || intOf(record, "DIFFICULTY") != 0;
    // Only a normal live needs a record for the difficulty to be open; in daily and event lives
    // each offered row counts as open.
    row["IS_OPEND"] = opened || user->liveType != kNormalLive;
    // Without a record this is 0, which setDifficlutyBtnVisible() shows as new when the row is
    // open.
    row["PLAY_COUNT"] = intOf(record, "PLAY_COUNT");
  }
  return rows;
}

void NodeGameLiveMusicSelect::onEnter() {
  BaseNode::onEnter();
  DataUser* user = DataUser::getInstance();
  if (!user->isTutorialEnd) user->selectedMusicId = kTutorialSong;
  getSize();
  // Runs on each entry, even when the panel is already built, so the event state in DataUser is
  // worked out afresh; the nodes are created once.
  initValues();
  if (panelLayer) return;
  setUpUi();
  // Needs the labels and musicRows from setUpUi(). When no song is offered it finds no row and
  // leaves at once.
  setSelectedMusicInfo(user->selectedDifficulty, user->selectedMusicId);
  // Without songs there is no selector, and the per-frame steps are not started.
  if (!isNoMusic) scheduleUpdate();
}

void NodeGameLiveMusicSelect::initValues() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  difficultyCount = kNormalDifficulties;
  isWaitingStaminaRecovery = false;
  hasDailyMusic = !master->getMusicTitleDailyCanSelect().empty();
  hasEventMusic = !master->getOpenEvents(kScoreEvent).empty() || !master->getOpenEvents(kTeamScoreEvent).empty();
  // The tutorial's song is a normal one, and no event tab or event top interrupts it.
  if (!user->isTutorialEnd) {
    user->liveType = kNormalLive;
  } else if (hasEventMusic && user->isFirstMusicSelect) {
    user->isFirstMusicSelect = false;
    user->liveType = kEventSongLive;
  }
  const bool kindOffered = (user->liveType == kDailyLive && hasDailyMusic) || (user->liveType == kEventSongLive && hasEventMusic);
  if (user->liveType == kDailyLive || user->liveType == kEventSongLive) {
    difficultyCount = kAllDifficulties;
    // The stored kind may have ended since the last visit. Song and difficulty go back to 1 with
    // it, as the old choice may not exist among the normal songs.
    if (!kindOffered) {
      user->liveType = kNormalLive;
      user->selectedMusicId = 1;
      user->selectedDifficulty = 1;
      difficultyCount = kNormalDifficulties;
    }
  } else if (user->selectedDifficulty > kNormalDifficulties) {
    user->selectedDifficulty = 1;
  }
  // Cleared before the search so that no running event reads as all zeros, the state
  // "onStaminaRecovered" tests for.
  user->eventListId = user->eventType = user->eventId = user->pvpRoomType = 0;
  eventRow.clear();
  const int64_t now = engine::Clock::now();
  // The first event of a known kind ends the loop. An event of another kind is passed over, though
  // its ids stay in DataUser until a later event replaces them.
  for (const FieldMap& event : user->isTutorialEnd ? openEventsInLookOrder(*user) : FieldMapList{}) {
    user->eventListId = intOf(event, "ID");
    user->eventType = intOf(event, "TYPE");
    user->eventId = intOf(event, "EVENT_ID");
    // The time window decides only whether an event top interrupts the visit; the event's ids are
    // stored either way.
    const bool inWindow = masterrows::isOpenNow(master->getEvent(user->eventListId), now);
    if (user->eventType == kScoreEvent) eventRow = master->getScoreEvent(user->eventId);
    if (user->eventType == kScoreEvent || user->eventType == kExchangeEvent) break;
    if (user->eventType == kTeamScoreEvent) {
      eventRow = master->getTeamScoreEvent(user->eventId);
      // A team-score event asks for a team first.
      if (inWindow && intOf(user->userTeamScoreEventHistory_get(user->eventId), "TEAM_ID") == 0) {
        // The scene change does not end this method: the rest of the fields are still set, and
        // onEnter() goes on to build the panel.
        Manager::gotoScene(kTeamScoreEventTop);
      }
      break;
    }
    if (user->eventType == kLevelUpEvent) {
      user->pvpRoomType = intOf(master->getLevelUpEvent(user->eventId), "GIRL");
      // The key is made per event, so each one has its own "seen" flag: list id 12 with event id 3
      // reads "isShowLevelUpEventTop12_3". The flag is only read here.
      const std::string seen = engine::formatText("isShowLevelUpEventTop%d_%d", user->eventListId, user->eventId);
      if (inWindow && !AppData::getBool(seen)) Manager::gotoScene(kLevelUpEventTop);
      break;
    }
  }
  // Raises 0 and the "none chosen" value -1 to the first difficulty.
  currentDifficulty = std::max(1, user->selectedDifficulty);
  // Tells update() to apply the stored difficulty once the selector accepts actions.
  isDifficultyRestored = false;
  // The story gauge and the song popups run once per visit of the live select.
  if (!user->isMusicSelectSetUp) {
    user->isMusicSelectSetUp = true;
    popupStep = kPopupGaugeStart;
  }
  gaugeStepsLeft = gaugeStepsDone = 0;
  isStageOpened = hasNewMusic = false;
  bannerTimer = 0;
  bannerIndex = kNoBanner;
  storyProgress = user->userMainStoryProgress_get();
  currentStageRow =
      master->getMainStory(intOf(storyProgress, "CURRENT_STORY"), intOf(storyProgress, "CURRENT_STAGE"));
}

void NodeGameLiveMusicSelect::setUpUi() {
  // Looked up before any part is built, because the add methods below take their places from this
  // table.
  positionTable = selectpositions::musicSelect(visibleSize, DataUser::getInstance()->isWideScreen == 1);
  storylist::addLayer(*this);
  musicRows = offeredRows();
  // Stops before the selector exists, so musicSelector stays null in this state; methods that can
  // still be reached then have to test it.
  if (musicRows.empty()) {
    isNoMusic = true;
    showNoMusicErrorPop();
    return;
  }
  addInfoFrame();
  FieldMapList songs;
  for (const FieldMap& row : musicRows) {
    const int id = intOf(row, "ID");
    // Reduces the rows to one entry per song, taking title and type from the song's first row.
    // Song 7 offered at difficulties 1, 2 and 3 has three rows but one disc.
    if (std::none_of(songs.begin(), songs.end(), [id](const FieldMap& song) { return intOf(song, "ID") == id; })) {
      songs.push_back({{"ID", id}, {"TITLE", fieldOf(row, "TITLE")}, {"IS_NEAREST", fieldOf(row, "IS_NEAREST")},
                       {"TYPE", fieldOf(row, "TYPE")}, {"MUSIC", fieldOf(row, "MUSIC")}});
    }
  }
  musicSelector = NodeMusicSelector::createWithParent(this, musicRows, songs);
  // Shifts the selector so that height kDiscY inside it falls on the middle of the screen.
  musicSelector->setPosition(0, visibleSize.height / 2 - NodeMusicSelector::kDiscY);
  panelLayer->addChild(musicSelector, 1);
  slideRightNodes.push_back(musicSelector);
  addStoryGauge();
  addBanners();
  addDifficultyButtons();
  addRankingButton();
  addSongButtons();
  // Has to follow the selector's creation, since it reads discCount to decide whether arrows are
  // needed.
  addSideButtons();
  addLiveKindTabs();
  if (!DataUser::getInstance()->isTutorialEnd) {
    const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    selectparts::addTutorialHint(*this, panelLayer, "image/tutorial/popup_tutorial3.png", centre + engine::Vec2(340, 0), centre);
  }
  // By now the parts built above are filed in slideLeftNodes or slideRightNodes; a new part that
  // should slide with the panel has to be filed before this.
  setOutPosition();
  showNodes("onEndShowNodes");
}

void NodeGameLiveMusicSelect::addInfoFrame() {
  const DataUser* user = DataUser::getInstance();
  const char* image = user->liveType == kDailyLive        ? "image/live/frame_info_music_5.png"
                      : user->liveType == kEventSongLive ? "image/live/frame_info_score_event_music.png"
                                                          : "image/live/frame_info_music.png";
  engine::Node* frame = storylist::addPicture(panelLayer, image, {visibleSize.width / 2, visibleSize.height / 2 - 225}, kUiZ);
  slideLeftNodes.push_back(frame);
  // Type 0 is just a starting picture; setSelectedMusicInfo() replaces it with the song's own
  // type.
  musicTypeIcon_ = storylist::addPicture(frame, selectparts::typeIcon(0), {72, 100});
  const selectparts::InfoFrameLabels labels = selectparts::addInfoFrameLabels(frame);
  musicTitleLabel_ = labels.title;
  discLevelLabel_ = labels.level;
  costLabel_ = labels.cost;
  addEventFrameParts(frame);
  addMultiplierSettingButton(frame);
}

void NodeGameLiveMusicSelect::addDifficultyButtons() {
  const engine::Vec2 row = positionTable.at("btn_diff");
  // The longer row of the daily and event lives starts 20 further left to make room for the extra
  // buttons.
  const float startX = row.x - (difficultyCount > kNormalDifficulties ? kDifficultyFiveShift : 0);
  for (int i = 0; i < difficultyCount; ++i) {
    const engine::Vec2 at(startX + kDifficultyPitch * static_cast<float>(i), row.y);
    // Picture numbers start at 1: index 0 uses "icon_deff1_off.png" and "icon_deff1_on.png".
    const std::string mark = engine::formatText("image/live/icon_deff%d_", i + 1);
    engine::Node* button = storylist::addButton(panelLayer, mark + "off.png", at,
                                                [this](engine::Ref* sender) {
                                                  const DataUser* user = DataUser::getInstance();
                                                  if (!user->isTutorialEnd || !musicSelector->canAction()) return;
                                                  Manager::playSE("se_btn_light", false);
                                                  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
                                                  // Must be stored before setDifficulty(), which ends
                                                  // up in setDifficlutyBtnVisible(). That method
                                                  // returns to an open preferred difficulty, so with
                                                  // an old preference of 3 a tap on 2 would jump
                                                  // straight back to 3.
                                                  DataUser::getInstance()->preferredDifficulty = tag + 1;
                                                  setDifficulty(tag);
                                                },
                                                kUiZ, i);
    // The tap handler reads the tag from its sender, so the tag is put on the button item as well
    // as on the node that holds it.
    ui::buttonItem(button)->setTag(i);
    engine::Node* lock = storylist::addPicture(panelLayer, "image/live/icon_deff_off.png", at, kUiZ);
    engine::Node* lit = storylist::addPicture(panelLayer, mark + "on.png", at, kUiZ);
    engine::Node* fresh = storylist::addPicture(panelLayer, "image/live/icon_smallnew.png", at + engine::Vec2(20, 34), kUiZ);
    for (engine::Node* part : {button, lock, lit, fresh}) slideLeftNodes.push_back(part);
    // The four lists grow together, so index i in each belongs to difficulty i + 1;
    // setDifficlutyBtnVisible() relies on that.
    difficultyButtons_.push_back(button);
    difficultyLockMarks_.push_back(lock);
    difficultyOnMarks_.push_back(lit);
    difficultyNewMarks_.push_back(fresh);
  }
}

void NodeGameLiveMusicSelect::addRankingButton() {
  slideLeftNodes.push_back(songranking::addButton(panelLayer, songranking::rowCentre(positionTable.at("btn_others")), kUiZ,
                                                  [this](engine::Ref* sender) { onRanking(sender); }));
}

void NodeGameLiveMusicSelect::onRanking(engine::Ref* sender) {
  // The ranking opens for the centred song, so the tap is refused while the selector cannot act,
  // and during the tutorial.
  if (!DataUser::getInstance()->isTutorialEnd || !musicSelector->canAction()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  songranking::open(*parentScene, musicSelector->centredMusicId, currentDifficulty);
}

void NodeGameLiveMusicSelect::addSideButtons() {
  const DataUser* user = DataUser::getInstance();
  // A single disc has nothing to scroll to, and the tutorial holds the arrows back until its phase
  // passes 3.
  if ((user->isTutorialEnd || user->tutorialPhase > 3) && musicSelector->discCount != 1) {
    engine::Node* left = storylist::addButton(panelLayer, "image/live/btn_left.png", positionTable.at("btn_left"),
                                              [this](engine::Ref*) {
                                                Manager::playSE("se_swipe", false);
                                                // The left button calls onRight() and the right one
                                                // onLeft(); pairing them by name would reverse both
                                                // arrows.
                                                musicSelector->onRight();
                                              },
                                              kUiZ);
    engine::Node* right = storylist::addButton(panelLayer, "image/live/btn_right.png", positionTable.at("btn_right"),
                                               [this](engine::Ref*) {
                                                 Manager::playSE("se_swipe", false);
                                                 musicSelector->onLeft();
                                               },
                                               kUiZ);
    slideLeftNodes.push_back(left);
    slideRightNodes.push_back(right);
  }
  if (user->isTutorialEnd && user->liveType != kEventSongLive) {
    const char* image = user->isMusicFilterSeted() ? "image/live/btn_filter_on.png" : "image/live/btn_filter.png";
    engine::Node* filter = storylist::addButton(panelLayer, image, positionTable.at("btn_filter"),
                                                [this](engine::Ref*) {
                                                  // One popup at a time: the pointer stays set until
                                                  // "musicFilterClosed" arrives.
                                                  if (filterPanel) return;
                                                  Manager::playSE(Manager::kSePositive, false);
                                                  openFilter();
                                                },
                                                kUiZ);
    slideRightNodes.push_back(filter);
  }
}

// The kinds offered: normal, event music while a score or team-score event runs, daily
// songs while one can be chosen. The current kind is lit; the others are buttons.
void NodeGameLiveMusicSelect::addLiveKindTabs() {
  const DataUser* user = DataUser::getInstance();
  if (!user->isTutorialEnd || (!hasEventMusic && !hasDailyMusic)) return;
  struct Tab {
    int kind;
    float offset;
    int picture;
  };
  std::vector<Tab> tabs = {{kNormalLive, 0, 1}};
  const bool three = hasEventMusic && hasDailyMusic;
  const engine::Vec2 at = positionTable.at(three ? "btn_live_type_3" : "btn_live_type_2");
  if (three) {
    tabs = {{kNormalLive, -101, 1}, {kEventSongLive, 0, 2}, {kDailyLive, 102, 3}};
  } else {
    // The picture number follows the slot, not the kind: daily songs use picture 2 here but
    // picture 3 when three tabs are shown.
    tabs = {{kNormalLive, -61, 1}, {hasEventMusic ? kEventSongLive : kDailyLive, 61, 2}};
  }
  const std::string prefix = three ? "image/live/btn_3select_" : "image/live/btn_2select_";
  engine::Node* frame = storylist::addPicture(panelLayer, three ? "image/live/frame_3select.png" : "image/live/frame_2select.png", at, kUiZ);
  slideRightNodes.push_back(frame);
  for (const Tab& tab : tabs) {
    const engine::Vec2 slotAt = at + engine::Vec2(tab.offset, 0);
    const std::string picture = prefix + std::to_string(tab.picture);
    engine::Node* part = nullptr;
    if (tab.kind == user->liveType) {
      part = storylist::addPicture(panelLayer, picture + "on.png", slotAt, kUiZ);
    } else {
      part = storylist::addButton(panelLayer, picture + "off.png", slotAt,
                                  [this, kind = tab.kind](engine::Ref* sender) {
                                    if (!musicSelector->canAction()) return;
                                    Manager::playSE(Manager::kSePositive, false);
                                    btnEffect(dynamic_cast<engine::Node*>(sender));
                                    // The choice travels through DataUser, so it has to be stored
                                    // before the scene change; initValues() reads it on the next
                                    // entry.
                                    DataUser::getInstance()->liveType = kind;
                                    Manager::gotoScene(10);
                                  },
                                  kUiZ, tab.kind);
    }
    slideRightNodes.push_back(part);
  }
}

void NodeGameLiveMusicSelect::openFilter() {
  // The popup gets this panel as the receiver of its events, and eventFromView() uses the pointer
  // kept here to remove it.
  filterPanel = NodeGameLiveMusicFilter::createWithParent(parentScene, this);
  addChild(filterPanel, kFilterZ);
}

void NodeGameLiveMusicSelect::setSelectedMusicInfo(int difficulty, int musicId) {
  const FieldMap* row = nullptr;
  for (const FieldMap& candidate : musicRows) {
    if (intOf(candidate, "ID") == musicId && intOf(candidate, "LEVEL") == difficulty) row = &candidate;
  }
  // A song not offered at this difficulty leaves the labels and the stored selection as they were.
  if (!row) return;
  DataUser* user = DataUser::getInstance();
  // Event songs are paid with items, others with stamina, so the same label shows either price.
  const int cost = intOf(*row, user->liveType == kEventSongLive ? "USE_ITEM_NUM" : "STAMINA");
  const int multiple = static_cast<int>(decideFixedMultiplier());
  ui::setSpriteImage(musicTypeIcon_, Manager::getPathServerImage(selectparts::typeIcon(intOf(*row, "TYPE"))));
  ui::setText(musicTitleLabel_, fieldOf(*row, "TITLE").asString());
  ui::setText(discLevelLabel_, std::to_string(intOf(*row, "DISC_LV")));
  // The multiplier was cut to a whole number above, so a cost of 15 at multiplier 2 shows 30.
  ui::setText(costLabel_, std::to_string(cost * multiple));
  // Stored only after a row was found, so DataUser keeps an offered pair; onEnter() and update()
  // restore the panel from it.
  user->selectedMusicId = musicId;
  user->selectedDifficulty = difficulty;
  user->selectedMusicType = intOf(*row, "TYPE");
  showStoreButton();
  // Sent last, when the new song is already the selected one in DataUser.
  parentScene->eventFromView("onPlaySampleMusic", nullptr);
}

void NodeGameLiveMusicSelect::setDifficlutyBtnVisible() {
  if (!musicSelector) return;
  const int id = musicSelector->centredMusicId;
  bool nearest = false;
  // Indexed by difficulty, slot 0 unused. With 4 at index 1, 0 at index 2 and -1 at index 3, the
  // first button is open, the second open and marked new, the third locked.
  std::vector<int> playCounts(kAllDifficulties + 1, -1);  // -1: not open
  for (const FieldMap& row : musicRows) {
    if (intOf(row, "ID") != id) continue;
    if (intOf(row, "IS_NEAREST") == 1) nearest = true;
    const int level = intOf(row, "LEVEL");
    if (fieldOf(row, "IS_OPEND").asBool() && level >= 1 && level <= kAllDifficulties) {
      playCounts[static_cast<size_t>(level)] = intOf(row, "PLAY_COUNT");
    }
  }
  bool selected = false;
  for (int i = 0; i < difficultyCount; ++i) {
    const int count = playCounts[static_cast<size_t>(i + 1)];
    // A song marked IS_NEAREST shows locks on all its difficulties, whatever its records say.
    const bool open = !nearest && count >= 0;
    difficultyButtons_[static_cast<size_t>(i)]->setVisible(open);
    difficultyLockMarks_[static_cast<size_t>(i)]->setVisible(!open);
    difficultyOnMarks_[static_cast<size_t>(i)]->setVisible(open && i + 1 == currentDifficulty);
    difficultyNewMarks_[static_cast<size_t>(i)]->setVisible(open && count == 0);
    selected = selected || (open && i + 1 == currentDifficulty);
  }
  // With each button locked there is no difficulty to move to, so the current one is kept.
  if (nearest) return;
  const int preferred = DataUser::getInstance()->preferredDifficulty;
  // Goes back to the player's last tapped difficulty whenever the centred song has it open. With
  // current 1 and preferred 3, setDifficulty(2) calls this method again with current 3; the test
  // then fails and the recursion ends.
  if (preferred >= 1 && preferred <= difficultyCount && preferred != currentDifficulty &&
      playCounts[static_cast<size_t>(preferred)] >= 0) {
    return setDifficulty(preferred - 1);
  }
  if (selected) return;
  // The current difficulty is closed for this song and the preferred one did not help, so the
  // lowest open one is taken. The nested call finds it selected and stops there.
  for (int d = 1; d <= difficultyCount; ++d) {
    if (playCounts[static_cast<size_t>(d)] >= 0) return setDifficulty(d - 1);
  }
}

void NodeGameLiveMusicSelect::setDifficulty(int index) {
  // While the discs are moving the request is dropped, not queued; callers that must succeed, such
  // as update(), test canAction() first.
  if (!musicSelector || !musicSelector->canAction()) return;
  // The index counts from 0 and the difficulty from 1: index 2 sets difficulty 3.
  currentDifficulty = index + 1;
  musicSelector->setDifficulty(currentDifficulty);
  setDifficlutyBtnVisible();
  // Reads the member again rather than using the index, because the call above may have switched
  // to another open difficulty.
  setSelectedMusicInfo(currentDifficulty, musicSelector->centredMusicId);
}

void NodeGameLiveMusicSelect::update(float) {
  const int selected = DataUser::getInstance()->selectedDifficulty;
  // Waits for canAction() because setDifficulty() would otherwise do nothing and the one restore
  // of this visit would be spent. The value -1 means no difficulty was stored.
  if (!isDifficultyRestored && selected != -1 && musicSelector && musicSelector->canAction()) {
    isDifficultyRestored = true;
    setDifficulty(selected - 1);
  }
  stepBanner();
  stepPopups();
}

void NodeGameLiveMusicSelect::onDiscTap() {
  // Taps are ignored during a slide and until the story gauge and song popups have run through.
  if (isAnimating || popupStep != kPopupIdle) return;
  engine::log("#1-2 ****onDiscTap");
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const int id = musicSelector->centredMusicId;
  FieldMap row;
  // The row is read from the master table of the current kind, as the same song can have other
  // costs and conditions in a daily or event live.
  if (user->liveType == kDailyLive) {
    row = master->getMusicTitleDaily(id, currentDifficulty);
  } else if (user->liveType == kEventSongLive) {
    row = user->eventType == kTeamScoreEvent ? master->getMusicTitleTeamScoreEvent(user->eventId, id, currentDifficulty)
                                             : master->getMusicTitleScoreEvent(user->eventId, id, currentDifficulty);
  } else {
    row = master->getMusicTitle(id, currentDifficulty);
  }
  int cost = intOf(row, "STAMINA");
  // The product is cut down, not rounded: 25 at a factor of 1.5 gives 37. For event songs
  // checkEventSong() replaces this value with an item cost.
  if (user->isFixedStaminaKeisu) cost = static_cast<int>(static_cast<float>(cost) * user->fixedKeisu);
  const std::string name = fieldOf(row, "MUSIC").asString();
  // A missing music file is requested and the tap ends there, before any cost check, so no live
  // starts without its song.
  if (!engine::FileUtils::getInstance().isFileExist(Manager::getPathServerMusic(name))) {
    engine::log("localPath  %s", Manager::getPathServerMusic(name).c_str());
    engine::log("ダウンロード開始する");
    DataServer::getInstance()->requestMusic(name);
    return;
  }
  if (user->isMemberOver()) {
    parentScene->showPopup({{"type", 1}, {"title", "メンバー数超過"},
                            {"message", "メンバー数の上限を開放、\nまたはメンバーとお別れを\nして下さい。"},
                            {"negativeSelector", ""}, {"negativeBtnTitle", ""}, {"positiveSelector", "onGotoSale"},
                            {"positiveBtnTitle", ""}});
    return;
  }
  // Drops the multiplier of an earlier tap before offerMultiplier() gets its turn below.
  user->staminaKeisu = 1.0f;
  user->itemKeisu = 1.0f;
  // A recovery offered for an earlier tap no longer starts a live by itself.
  isWaitingStaminaRecovery = false;
  int have = user->userStamina;
  // Event songs are checked against the items held, others against stamina. Each check shows its
  // own popup on failure, so a plain return is enough.
  if (user->liveType == kEventSongLive ? !checkEventSong(row, have, cost) : !checkCost(cost)) return;
  // Emptied first so that events from an earlier song do not linger; in the tutorial the list
  // stays empty.
  user->activeDailyEvents.clear();
  if (user->isTutorialEnd) {
    user->activeDailyEvents = master->getEnableDailyEventDataByUserIdAndMusicId(intOf(row, "ID"), intOf(row, "TYPE"));
    for (const FieldMap& event : user->activeDailyEvents) {
      engine::log("#######ID[%d]TYPE[%d] [%s]", intOf(event, "ID"), intOf(event, "TYPE"),
                  fieldOf(event, "TITLE").asString().c_str());
    }
  }
  // A true result means this tap must not slide the panel out itself.
  if (offerMultiplier(have, cost)) return;
  // The name given here is the one eventFromView() forwards to the parent scene.
  hideNodes("gotoGuestSelect");
}

std::string NodeGameLiveMusicSelect::pointWaitMessage(int difficulty, int points) {
  return engine::formatText("難易度「%s」は\n%dイベントPt\n獲得後にライブ可能です！", Manager::getDifficultyString(difficulty).c_str(),
                            points);
}

// An event song's difficulty may wait for another difficulty cleared or for event points;
// then it costs event items: have and cost come back as the items held and spent.
bool NodeGameLiveMusicSelect::checkEventSong(const FieldMap& row, int& have, int& cost) {
  DataUser* user = DataUser::getInstance();
  const int openId = intOf(row, "OPEN_MUSIC_ID");
  const int openLevel = intOf(row, "OPEN_MUSIC_LEVEL");
  const int openPoint = intOf(row, "OPEN_POINT");
  const std::string diffName = Manager::getDifficultyString(currentDifficulty);
  // Returns false so that a condition can show its message and refuse the tap in one statement.
  const auto wait = [this](const std::string& message) {
    parentScene->showPopup({{"type", 33}, {"message", message}, {"positiveSelector", ""}, {"positiveBtnTitle", ""}});
    return false;
  };
  // The two conditions exclude each other: points are looked at only when no song with a
  // difficulty is named as the one to clear.
  if (openId >= 1 && openLevel >= 1) {
    const FieldMap record = user->userMusic_get(openId, openLevel);
    const bool exists = intOf(record, "MUSIC_ID") != 0 || intOf(record, "DIFFICULTY") != 0;
    // Having the song open is not enough; it must have been cleared at least once.
    if (!exists || intOf(record, "CELAR_COUNT") < 1) {
      return wait(engine::formatText("難易度「%s」は\n「%s」をクリア後に\nライブ可能です！", diffName.c_str(),
                                     Manager::getDifficultyString(openLevel).c_str()));
    }
  } else if (openPoint >= 1) {
    const FieldMap history = user->eventType == kTeamScoreEvent ? user->userTeamScoreEventHistory_get(user->eventId)
                                                                : user->userScoreEventHistory_get(user->eventId);
    // Reaching the number exactly is enough: with OPEN_POINT 5000, a total of 4999 waits and 5000
    // goes on.
    if (intOf(history, "TEMP_TOTAL_EVENT_POINT") < openPoint) {
      return wait(pointWaitMessage(currentDifficulty, openPoint));
    }
  }
  const int itemId = intOf(row, "USE_ITEM_ID");
  // Overwrites the stamina values passed in, so that onDiscTap() hands items held and items spent
  // to offerMultiplier().
  cost = intOf(row, "USE_ITEM_NUM");
  have = intOf(user->userScoreEventItem_get(itemId), "ITEM_NUM");
  // Items have their own switch but share the factor with stamina; 3 items at 1.5 are cut to 4.
  if (user->isFixedItemKeisu) cost = static_cast<int>(static_cast<float>(cost) * user->fixedKeisu);
  if (have >= cost) return true;
  const std::string item = fieldOf(DataMaster::getInstance()->getScoreEventItemData(itemId), "NAME").asString();
  parentScene->showPopup({{"type", 0},
                          {"title", engine::formatText("%s不足", item.c_str())},
                          {"message", engine::formatText("通常楽曲をプレイして、\n%sを集めよう！", item.c_str())},
                          {"positiveSelector", ""},
                          {"positiveBtnTitle", ""}});
  return false;
}

bool NodeGameLiveMusicSelect::checkCost(int cost) {
  DataUser* user = DataUser::getInstance();
  // Kept even when the check succeeds; "onStaminaRecovered" compares it with the refilled stamina.
  pendingCost = cost;
  if (user->userStamina >= cost) return true;
  // Recovery is offered only below the maximum. With cost 40, stamina 30 and maximum 50 the choice
  // opens; with maximum 30 the player is just told that stamina is short.
  if (user->userStamina < user->userStaminaMax) {
    user->pendingStaminaCost = cost;
    parentScene->showStaminaRecoverWayPopup(kRecoverFromSongSelect);
    // Allows the live to go on by itself after the recovery; the next tap that gets past the file
    // and member checks clears it.
    isWaitingStaminaRecovery = true;
    return false;
  }
  showNgPop("スタミナが不足しています");
  return false;
}

void NodeGameLiveMusicSelect::showNgPop(const std::string& message) {
  parentScene->showPopup(
      {{"type", 0}, {"title", "不足"}, {"message", message}, {"positiveSelector", ""}, {"positiveBtnTitle", ""}});
}

void NodeGameLiveMusicSelect::showNoMusicErrorPop() { NodeGameLiveMusicFilter::showNoSongPopup(parentScene); }

void NodeGameLiveMusicSelect::eventFromView(std::string name, engine::Ref*) {
  if (name == "onEndStory") {
    onEndStory();
  } else if (name == "onCloseStoryReward") {
    // Closing the reward popup sends the popup steps back to the story gauge.
    popupStep = kPopupGaugeStart;
  } else if (name == "onDiscSelect") {
    // Runs before the info update because it may change currentDifficulty to one the new song has
    // open.
    setDifficlutyBtnVisible();
    setSelectedMusicInfo(currentDifficulty, musicSelector->centredMusicId);
  } else if (name == "onDiscTap") {
    onDiscTap();
  } else if (name == "gotoGuestSelect") {
    parentScene->eventFromView("gotoGuestSelect", nullptr);
  } else if (name == "onStaminaRecovered") {
    refreshStaminaOffer();
    // Outside events the live goes on by itself; during one the player taps again.
    const DataUser* user = DataUser::getInstance();
    const bool noEvent = user->eventListId == 0 && user->eventType == 0 && user->eventId == 0;
    // Needs all three: a tap that led to the recovery offer, no event, and enough stamina now. A
    // recovery too small for the cost leaves the panel in place.
    if (isWaitingStaminaRecovery && noEvent && pendingCost <= user->userStamina) hideNodes("gotoGuestSelect");
  } else if (name == "updateMusicProperty" && musicSelector) {
    musicSelector->setVisibleMusics();
    musicSelector->setNewIcons();
    musicSelector->showMusicProperty();
  } else if (name == "musicFilterChanged") {
    // The song list is not filtered in place; the scene change builds a panel whose offeredRows()
    // applies the saved filter.
    Manager::gotoScene(10);
  } else if (name == "musicFilterClosed" && filterPanel) {
    // It is closing from its own button's tap: it goes after the tap is done.
    filterPanel->runAction(engine::RemoveSelf::create());
    // Cleared at once, without waiting for the removal to run, so the filter can be opened again.
    filterPanel = nullptr;
  } else if (name == "musicFilterNoChanged" && isNoMusic) {
    // An unchanged filter still yields no songs, so the message returns and the player is not left
    // on an empty panel. Its button leads back to the filter below.
    showNoMusicErrorPop();
  } else if (name == "onCloseNoMusicError") {
    openFilter();
  }
}
