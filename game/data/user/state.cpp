// Start values of the in-memory state and the settings mirrors. Touches no database; fields
// that other operations fill before they are read (the status mirror, live and draw results,
// card lists) are left as they are, so a second run after a data transfer keeps them.
#include "core/AppData.h"
#include "data/user/DataUser.h"

// Puts the in-memory state at its starting point from two sources: fixed literals for what belongs
// to one session, such as scene, story and selection ids, and AppData for what the player's device
// remembers, such as live, volume and filter settings. The fixed keisu values come through
// loadFixedKeisu. Values are only read from AppData here, never written back, so a changed setting
// that was not stored there is lost when this runs again.
void DataUser::initialize() {
  previousSceneId = currentSceneId = 0;
  mainStoryId = mainStageId = personalStoryId = personalStageId = 0;
  eventStoryEventId = eventStageId = sideStorySubId = sideStoryId = sideStageId = 0;
  storyLineIndex = memorialStoryId = memorialStoryVariant = memorialStoryLineIndex = 0;
  isResumed = false;
  memorialStoryList.clear();

  audioLatencyMsec = 0;
  selectedMusicId = 1;
  selectedDifficulty = 1;
  preferredDifficulty = 0;
  selectedMusicType = 0;
  pvpSelectedMusicId = 1;
  // Both gacha fields start at -1, a value outside the normal ids and kinds; doScout, for one,
  // sets gachaDrawType to 201 when it begins.
  selectedGachaId = -1;
  gachaDrawType = -1;

  selectedMainPartyId = AppData::getInt("selectedMainPartyId");
  // A stored 0 means no party was chosen, so party 1 is used. The fallback lives in memory only
  // and is worked out again on the next run.
  if (selectedMainPartyId == 0) selectedMainPartyId = 1;

  partyEditPosition = -1;
  charaListMode = 0;
  resourceZipCount = 0;
  partyEditCharaId = -1;
  lessonBaseCharaId = -1;

  // From here to the list filters the mirrors take what AppData returns as it is, with no range
  // check and no fallback. A new setting that needs a default other than AppData's own must handle
  // it here, as the main party does above.
  livePlayMode = AppData::getInt("livePlayMode");
  isSkillEffectDisable = AppData::getBool("isSkillEffectDisable");
  isSkillEffectLight = AppData::getBool("isSkillEffectLight");
  isLiveEffectDisable = AppData::getBool("isLiveEffectDisable");
  userLiveNodeSpeed = AppData::getInt("userLiveNodeSpeed");
  userLiveNodeSpeedEasy = AppData::getFloat("userLiveNodeSpeedEasy");
  userLiveNodeSpeedNormal = AppData::getFloat("userLiveNodeSpeedNormal");
  userLiveNodeSpeedHard = AppData::getFloat("userLiveNodeSpeedHard");
  userLiveNodeSpeedExpert = AppData::getFloat("userLiveNodeSpeedExpert");
  userLiveNodeSpeedMother = AppData::getFloat("userLiveNodeSpeedMother");
  userLiveIconDesign = AppData::getInt("userLiveIconDesign");
  isLiveSeDisable = AppData::getBool("isLiveSeDisable");
  userLiveTiming = AppData::getInt("userLiveTiming");
  userVolumeGameBgm = AppData::getFloat("userVolumeGameBgm");
  userVolumeGameSe = AppData::getFloat("userVolumeGameSe");
  userVolumeGameVoice = AppData::getFloat("userVolumeGameVoice");
  userVolumeBgm = AppData::getFloat("userVolumeBgm");
  userVolumeSe = AppData::getFloat("userVolumeSe");
  userVolumeVoice = AppData::getFloat("userVolumeVoice");
  isLocalNotificationDisable = AppData::getBool("isLocalNotificationDisable");
  storyMessageSpeed = AppData::getInt("storyMessageSpeed");
  isBadgeChangeDisable = AppData::getBool("isBadgeChangeDisable");
  albumSortType = AppData::getInt("albumSortType");
  albumSortOrder = AppData::getInt("albumSortOrder");
  albumFilterCharaId = AppData::getInt("albumFilterCharaId");
  albumFilterCuteOff = AppData::getBool("albumFilterCuteOff");
  albumFilterCoolOff = AppData::getBool("albumFilterCoolOff");
  albumFilterFineOff = AppData::getBool("albumFilterFineOff");
  albumFilterRare1Off = AppData::getBool("albumFilterRare1Off");
  albumFilterRare2Off = AppData::getBool("albumFilterRare2Off");
  albumFilterRare3Off = AppData::getBool("albumFilterRare3Off");
  albumFilterRare4Off = AppData::getBool("albumFilterRare4Off");
  charaListSortType = AppData::getInt("charaListSortType");
  // Unlike albumSortOrder, this order is not read back: the sort type survives a restart, while
  // the direction returns to 1.
  charaListSortOrder = 1;
  charaListFilterCharaId = AppData::getInt("charaListFilterCharaId");
  charaListFilterCuteOff = AppData::getBool("charaListFilterCuteOff");
  charaListFilterCoolOff = AppData::getBool("charaListFilterCoolOff");
  charaListFilterFineOff = AppData::getBool("charaListFilterFineOff");
  charaListFilterRare1Off = AppData::getBool("charaListFilterRare1Off");
  charaListFilterRare2Off = AppData::getBool("charaListFilterRare2Off");
  charaListFilterRare3Off = AppData::getBool("charaListFilterRare3Off");
  charaListFilterRare4Off = AppData::getBool("charaListFilterRare4Off");
  charaListFilterBeforeEvolveOff = AppData::getBool("charaListFilterBeforeEvolveOff");
  charaListFilterAfterEvolveOff = AppData::getBool("charaListFilterAfterEvolveOff");
  charaListFilterAfterAwakeOff = AppData::getBool("charaListFilterAfterAwakeOff");

  // The music filters are not read from AppData, in contrast to the album and character list
  // filters, so each run begins with them switched off.
  musicFilterGirl = 0;
  musicFilterAllOff = musicFilterCuteOff = musicFilterCoolOff = musicFilterFineOff = false;
  musicFilterEasyOff = musicFilterNormalOff = musicFilterHardOff = false;
  musicFilterExpertOff = musicFilterMotherOff = false;
  evolveFilterType = AppData::getInt("evolveFilterType");
  presentListPage = 0;
  presentListTab = 0;

  isTutorialEnd = AppData::getBool("isTutorialEnd");
  // Only the end of the tutorial is remembered here; phase and step go back to 1 whatever
  // isTutorialEnd says.
  tutorialPhase = 1;
  tutorialStep = 1;
  // These four continue-code values are restored from AppData, while continueCode and inputCode
  // below restart at 0.
  continueCodeOrgDevice = AppData::getInt("continueCodeOrgDevice");
  continueCodeStart = AppData::getInt("continueCodeStart");
  continueCodeTargetDevice = AppData::getInt("continueCodeTargetDevice");
  continueCodeDone = AppData::getInt("continueCodeDone");

  isCheckPlay = false;
  continueCode = inputCode = friendGetTime = guestListUseCount = bestFriendGetTime = multiSearchUseCount = 0;
  // Set together with the clearing of friendSummary: the list is now empty, so the flag has to ask
  // for a new one.
  needFriendSummary = true;
  friendSummary.clear();
  titleMovieName.clear();
  sceneAfterMovie = 1;
  // Forgetting the shown movies means that a second run treats each title movie as not yet shown.
  shownTitleMovies.clear();
  liveType = 0;
  isResourceRemoved = false;
  eventListId = eventType = eventId = pvpRoomType = openedEventListId = 0;
  jumpTargetId = jumpTargetSubId = 0;
  // A real battery level is not negative, so -1 cannot be confused with a reading.
  batteryLevel = -1.0f;
  staminaKeisu = 1.0f;
  itemKeisu = 1.0f;

  loadFixedKeisu();
  // loadFixedKeisu does not touch these two flags or fixedKeisu, so they start as false and 1.0
  // whatever the six loaded values are.
  isFixedStaminaKeisu = isFixedItemKeisu = false;
  fixedKeisu = 1.0f;
  friendInvite = useSsl = pendingStaminaCost = storeReviewPop = 0;
  isFirstMusicSelect = true;
  pvpRequestSpanRoom = pvpRequestSpanLive = 2.0f;

  pvpRoomId.clear();
  memAlertThreshold = 0.2f;
  adSwitch = 0;
  cardListScrollPercent = 0.0f;
  isGachaFromScout = 0;
  isWideScreen = 0;
  hakoniwaRoom = 0;
  // Debug mode is off after each run; no stored setting can bring it back through this method.
  isDebugMode = false;
  titleDebugCount = -1;
  debugStoryMode = 0;
  slideLaneTimer = 6;
}

// Writes only these six fields, so it can be run again to pick up changed AppData values without
// resetting the rest of the state. The values are whole numbers; a fraction would need another
// getter and field type.
void DataUser::loadFixedKeisu() {
  fixedScoreEventUseStaminaKeisu = AppData::getInt("FIXED_SCORE_EVENT_USE_STAMINA_KEISU");
  fixedScoreEventUseItemKeisu = AppData::getInt("FIXED_SCORE_EVENT_USE_ITEM_KEISU");
  fixedTeamScoreEventUseStaminaKeisu = AppData::getInt("FIXED_TEAM_SCORE_EVENT_USE_STAMINA_KEISU");
  fixedTeamScoreEventUseItemKeisu = AppData::getInt("FIXED_TEAM_SCORE_EVENT_USE_ITEM_KEISU");
  fixedPointExchangeEventUseItemKeisu = AppData::getInt("FIXED_POINT_EXCHANGE_EVENT_USE_ITEM_KEISU");
  fixedLevelupEventUseItemKeisu = AppData::getInt("FIXED_LEVELUP_EVENT_USE_ITEM_KEISU");
}
