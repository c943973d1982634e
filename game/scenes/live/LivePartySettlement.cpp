/*
 * Pays out a cleared live's rewards for the party and the story. love raises each party card's
 * love points, writes the figures the result screen reads and may awaken a card; drops draws items
 * and cards, stores them and leaves their ids on the user; storyProgress moves the counter that
 * opens the next story stage. The three entry points don't call each other, but all work on the
 * shared DataUser, while result_ and posts_ belong to the caller and must outlive this object.
 */
#include "scenes/live/LivePartySettlement.h"

#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/TextFormat.h"

namespace {
constexpr int kNormalCard = 0;
constexpr int kEvolvedCard = 1;

int intOf(const FieldMap& row, const std::string& key) { return fieldOf(row, key).asInt(); }
}  // namespace

LivePartySettlement::LivePartySettlement(const LiveOutcome& outcome, LivePosts& posts, FieldMap& result)
    : outcome_(outcome), posts_(posts), result_(result) {}

void LivePartySettlement::love(int points) {
  DataUser* user = DataUser::getInstance();
  // The gains come back per slot and may be fewer than kPartySlots; a slot without an entry counts
  // as a gain of 0.
  const std::vector<int> gains = user->changeLovePointArray(points, kPartySlots);
  for (int n = 0; n < kPartySlots; ++n) {
    FieldMap card = user->userChara_get(intOf(outcome_.partyRow, "CHARA_ID_" + std::to_string(n + 1)));
    const FieldMap master = DataMaster::getInstance()->getCharaData(intOf(card, "CHARA_ID"));
    const int status = intOf(card, "STATUS");
    // Any status other than kNormalCard takes the evolved cap.
    const int cap = intOf(master, status == kNormalCard ? "SINMITSU_MAX" : "EVO_SINMITSU_MAX");
    const int before = intOf(card, "LOVE");
    const int gain = n < static_cast<int>(gains.size()) ? gains[static_cast<size_t>(n)] : 0;
    const int after = before + gain;
    result_[engine::formatText("liveGainLove%d", n)] = gain;
    result_[engine::formatText("beforeLove%d", n)] = before;
    result_[engine::formatText("afterLove%d", n)] = after;
    result_[engine::formatText("loveMax%d", n)] = cap;
    // An empty slot still gets its four result entries above, but there is no card to save.
    if (intOf(card, "ID") == 0) continue;
    // Awakening needs the gain to land exactly on the cap: with a cap of 100, going from 95 to 100
    // awakens, while a card already at 100 has before equal to after and does not.
    if (status == kEvolvedCard && intOf(card, "AWAKE_STATUS") == 0 && before < after && after == cap) {
      awaken(card, master);
    }
    // The awakened stats and the new love value go out in the same update, so awaken must run
    // before it.
    card["LOVE"] = after;
    user->userChara_update(card, true);
  }
}

// Changes only the caller's copy of the card; love saves it. The flag in posts_ asks for the party
// to be posted as well.
void LivePartySettlement::awaken(FieldMap& card, const FieldMap& master) {
  for (const char* stat : {"LIFE", "VOCAL", "PERFORM", "VISUAL"}) {
    card[stat] = intOf(card, stat) + intOf(master, std::string("EVO_LOVE_") + stat + "_UP");
  }
  card["AWAKE_STATUS"] = 1;
  posts_.toPostPartyInfo = true;
}

void LivePartySettlement::drops(const LiveGains& gains) {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  user->liveDropItemIds.clear();
  user->liveDropCharaIds.clear();
  user->liveDropCharaIsNew.clear();
  std::string itemTable = gains.itemTable;
  if (user->isTutorialEnd && user->isBeginerItemDrop() && !gains.premiumItemEvent) itemTable += "_start";
  const int row = LiveSettlement::rankRowIndex(outcome_.rank);
  for (int i = 0; i < gains.itemDropCount; ++i) {
    const FieldMap item = master->getItemByTable(row, user->selectedDifficulty, itemTable);
    if (item.empty()) continue;
    user->liveDropItemIds.push_back(intOf(item, "ID"));
    user->addSubItem(intOf(item, "ID"), 1);
  }
  // Counts from 1 because draw also names the FRAM_ column: the second drop reads FRAM_2.
  for (int draw = 1; draw <= gains.cardDropCount; ++draw) {
    const FieldMap drawn = drawCard(gains, draw);
    // A table whose weights are all 0 draws nothing: that drop is not given.
    if (intOf(drawn, "ID") == 0) continue;
    FieldMap card = master->getInitialCharaData(intOf(drawn, "ID"), 0);
    if (card.empty()) continue;
    // Asked before the new card is stored, since afterwards the user would already own one. This
    // list and liveDropCharaIds grow together, so the same index means the same card.
    user->liveDropCharaIsNew.push_back(user->userChara_isNew(intOf(drawn, "ID")) ? 1 : 0);
    const int id = user->lastInsertId("userChara") + 1;
    card["ID"] = id;
    user->userChara_update(card, true);
    user->liveDropCharaIds.push_back(id);
  }
}

FieldMap LivePartySettlement::drawCard(const LiveGains& gains, int draw) {
  DataMaster* master = DataMaster::getInstance();
  if (!DataUser::getInstance()->isTutorialEnd) return master->getRandomCharaInTutorial();
  // The cast drops the fraction: 12.9 draws with 12.
  const int percent = static_cast<int>(gains.rarePercent);
  if (gains.cardDropEvent && intOf(gains.cardDropRow, engine::formatText("FRAM_%d", draw)) == 1) {
    return master->getRareCharaByRarePer(gains.rarePercentBase, fieldOf(gains.cardDropRow, "CHARA_TABLE").asString());
  }
  return master->getRandomCharaByRarePer(percent);
}

void LivePartySettlement::storyProgress(int gainExp) {
  DataUser* user = DataUser::getInstance();
  FieldMap progress = user->userMainStoryProgress_get();
  if (fieldOf(progress, "ID").asString().empty()) return;
  const FieldMap stage =
      DataMaster::getInstance()->getMainStory(intOf(progress, "CURRENT_STORY"), intOf(progress, "CURRENT_STAGE"));
  // Experience wins when a stage sets both conditions. A stage with neither leaves the progress
  // unsaved.
  if (intOf(stage, "OPEN_EXP") > 0) {
    progress["GAIN_OPEN_EXP"] = intOf(progress, "GAIN_OPEN_EXP") + gainExp;
  } else if (intOf(stage, "OPEN_DISC_NUM") > 0) {
    const int disc = intOf(stage, "OPEN_DISC");
    // Disc 0 accepts any song; otherwise only the selected song counts, by one per live.
    if (disc == 0 || disc == user->selectedMusicId) {
      progress["GAIN_OPEN_DISC_NUM"] = intOf(progress, "GAIN_OPEN_DISC_NUM") + 1;
    }
  } else {
    return;
  }
  user->userMainStoryProgress_update(progress);
}
