/*
 * Works out what one live adds to the running event. settle picks a branch by event type; the
 * branch looks up a base amount from the rank and the music row and scales it through staminaSide
 * or itemSide. Results go three ways: items and card training change the user data at once, flags
 * and counts go into the result row, and event points wait in the posts with their flag raised.
 * The outcome, posts and result are held by reference, so they must outlive this object.
 */
#include "scenes/live/LiveEventSettlement.h"

#include <cmath>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
constexpr int kPartySlots = 8;
constexpr uint32_t kPercent = 100;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The event row's bonus in percent for a member card of this rarity.
const char* bonusKeyOf(int rare) {
  switch (rare) {
    case 4: return "UP_UR";
    case 3: return "UP_SR";
    case 2: return "UP_R";
    // Rarities outside 2 to 4 also use the lowest bonus.
    default: return "UP_N";
  }
}
}  // namespace

LiveEventSettlement::LiveEventSettlement(const LiveOutcome& outcome, LivePosts& posts, FieldMap& result)
    : outcome_(outcome), posts_(posts), result_(result) {}

// A fixed factor takes precedence over the chosen one and counts as applied whatever its value. A
// chosen factor of 1 or less leaves the amount alone. The product is cut to a whole number: 15 at
// 1.5 gives 22.
int LiveEventSettlement::applyFactor(int amount, bool fixed, float chosen, float fixedKeisu, bool* applied) {
  float factor = 0;
  if (fixed) {
    factor = fixedKeisu;
  } else if (chosen > 1.0f) {
    factor = chosen;
  } else {
    *applied = false;
    return amount;
  }
  *applied = true;
  return static_cast<int>(static_cast<float>(amount) * factor);
}

int LiveEventSettlement::staminaSide(int amount, const char* key) {
  const DataUser* user = DataUser::getInstance();
  bool applied = false;
  amount = applyFactor(amount, user->isFixedStaminaKeisu, user->staminaKeisu, user->fixedKeisu, &applied);
  // Written even when no factor applied, so the key is present with false.
  result_[key] = applied;
  return amount;
}

int LiveEventSettlement::itemSide(int amount, const char* key) {
  const DataUser* user = DataUser::getInstance();
  bool applied = false;
  amount = applyFactor(amount, user->isFixedItemKeisu, user->itemKeisu, user->fixedKeisu, &applied);
  result_[key] = applied;
  return amount;
}

void LiveEventSettlement::settle() {
  const DataUser* user = DataUser::getInstance();
  // Both the type and the id must be set, otherwise nothing is earned and no post is raised.
  if (user->eventType <= 0 || user->eventId <= 0) return;
  switch (user->eventType) {
    case kScoreEvent:
    case kTeamScoreEvent: scoreEvent(user->eventType); break;
    case kExchangeEvent: exchangeEvent(); break;
    case kLevelUpEvent: levelUpEvent(); break;
    default: break;
  }
}

void LiveEventSettlement::scoreEvent(int type) {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  // The two amounts scale separately: items follow the stamina factor and points the item factor.
  const int items = staminaSide(master->getScoreEventItemNum(outcome_.rank, intOf(outcome_.musicRow, "ITEM_SCORE_EVENT")),
                                "isScoreEventItemGainUp");
  const int points = itemSide(master->getScoreEventPointNum(outcome_.rank, intOf(outcome_.musicRow, "POINT_SCORE_EVENT")),
                              "isScoreEventPointGainUp");
  const FieldMap event = type == kScoreEvent ? master->getScoreEvent(user->eventId) : master->getTeamScoreEvent(user->eventId);
  const int itemId = intOf(event, "SCORE_EVENT_ITEM_ID");
  result_[type == kScoreEvent ? "toShowScoreEventGain" : "toShowTeamScoreEventGain"] = true;
  // The count is read before and after the items are added, so the result row holds both ends of
  // the gain. Moving either read across the call would lose the difference.
  result_["startUserItemCount"] = intOf(user->userScoreEventItem_get(itemId), "ITEM_NUM");
  user->addScoreEventItem(itemId, items);
  result_["goalUserItemCount"] = intOf(user->userScoreEventItem_get(itemId), "ITEM_NUM");
  // Zero for now, because the total is not known at this point. LiveEventTotals writes the same
  // two keys from the server's answer.
  result_["startTotalEventPoint"] = 0;
  result_["goalTotalEventPoint"] = 0;
  FieldMap post = {{"EVENT_ID", user->eventId}, {"EVENT_POINT", points}, {"SCORE", 0}};
  if (type == kTeamScoreEvent) {
    post["TEAM_ID"] = intOf(user->userTeamScoreEventHistory_get(user->eventId), "TEAM_ID");
  }
  // Other live types post a score of 0.
  if (user->liveType == kEventSongLive) post["SCORE"] = outcome_.score;
  if (type == kScoreEvent) {
    posts_.toPostScoreEvent = true;
    posts_.scoreEventPostData = post;
  } else {
    posts_.toPostTeamScoreEvent = true;
    posts_.teamScoreEventPostData = post;
  }
}

void LiveEventSettlement::exchangeEvent() {
  const int points = staminaSide(DataMaster::getInstance()->getExchangeEventPointNum(
                                     outcome_.rank, intOf(outcome_.musicRow, "POINT_EXCHANGE_EVENT")),
                                 "isExchangePointItemGainUp");
  posts_.toPostExchangeEvent = true;
  posts_.exchangeEventPostData = {{"EVENT_ID", DataUser::getInstance()->eventId}, {"EVENT_POINT", points}};
}

void LiveEventSettlement::levelUpEvent() {
  int points = staminaSide(DataMaster::getInstance()->getLevelUpEventPointNum(
                               outcome_.rank, intOf(outcome_.musicRow, "POINT_EXCHANGE_EVENT")),
                           "isLevelUpPointItemGainUp");
  posts_.toPostLevelUpEvent = true;
  trainTarget();
  const int bonus = partyBonus();
  if (bonus > 0) {
    // The bonus is rounded up before it is added: 101 points at 15 percent earn 15.15, taken as
    // 16, for 117 in all.
    points = static_cast<int>(static_cast<float>(points) +
                              std::ceil(static_cast<float>(points) * static_cast<float>(bonus) / 100.0f));
  }
  result_["bonusPoint"] = bonus;
  posts_.levelUpEventPostData = {{"EVENT_ID", DataUser::getInstance()->eventId}, {"EVENT_POINT", points}};
}

void LiveEventSettlement::trainTarget() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  FieldMap data = user->userLevelUpEventData_get(user->eventListId, user->eventId);
  const int target = intOf(data, "TARGET_CHARA_ID");
  FieldMap card = user->userChara_get(target);
  result_["toShowLevelUpEventCharaParam"] = false;
  if (intOf(card, "ID") == 0) {
    // The target was sold or used up: the event forgets it and the live trains nothing.
    data["TARGET_CHARA_ID"] = 0;
    // The cleared target is saved before leaving, so the next live finds no target either. The
    // event points are still posted, as levelUpEvent carries on after this return.
    user->userLevelUpEventData_update(data);
    return;
  }
  result_["toShowLevelUpEventCharaParam"] = true;
  const int exp = master->getLevelUpEventExpNum(outcome_.rank, user->selectedDifficulty);
  const int chance = master->getLevelUpEventSkillUpPer(outcome_.rank, user->selectedDifficulty);
  const FieldMap cardMaster = master->getCharaData(intOf(card, "CHARA_ID"));
  // Copied before the experience is applied. Together with growthCharaAfter, taken once the card
  // is finished, it spans both the level and the skill change.
  user->growthCharaBefore = card;
  user->calcLvUp(card, cardMaster, exp);
  // The roll lies in 0 to 99 and wins when below the chance, so 30 wins on 0 to 29, 0 never wins
  // and 100 always does.
  const int roll = static_cast<int>(engine::Random::next() % kPercent);
  // A card without a skill cannot gain a skill level, whatever the roll.
  if (intOf(cardMaster, "SKILL_ID") > 0 && roll < chance) {
    if (intOf(card, "SKILL_LEVEL") < kSkillLevelMax) {
      card["SKILL_LEVEL"] = intOf(card, "SKILL_LEVEL") + 1;
      engine::log("スキルレベルあがる！！！");
    } else {
      engine::log("スキルレベル限界");
    }
  }
  // Saved after both the experience and the skill step, so one update carries the two.
  user->userChara_update(card, true);
  user->growthCharaAfter = card;
}

int LiveEventSettlement::partyBonus() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const FieldMap event = master->getLevelUpEvent(user->eventId);
  const int girl = intOf(event, "GIRL");
  int bonus = 0;
  for (int slot = 1; slot <= kPartySlots; ++slot) {
    const FieldMap card = user->userChara_get(intOf(outcome_.partyRow, ("CHARA_ID_" + std::to_string(slot)).c_str()));
    // Empty slots must be skipped by their ID, since their missing girl number could otherwise
    // match. Bonuses add up: with UP_UR 20 and UP_R 5, one card of rarity 4 and two of rarity 2
    // give 30.
    if (intOf(card, "ID") == 0 || intOf(card, "GIRL_NO") != girl) continue;
    bonus += intOf(event, bonusKeyOf(intOf(card, "RARE")));
  }
  return bonus;
}
