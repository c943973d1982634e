/*
 * Carries out lessons, evolutions, limit breaks and sales against the player's stored cards, items
 * and coins. Each action reads the card rows, returns a refusal at the first check that fails, and
 * only then hands its writes to one shared helper that runs them in a database session and
 * commits. The before and after rows on DataUser are filled during those writes and put back if
 * the commit fails. The amounts come from the growth rules; the order of checks decides which
 * refusal a player sees when several apply.
 */
#include "data/user/CardGrowthStore.h"

#include <functional>
#include <set>

#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "data/user/UserDb.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace growth {

namespace {

constexpr int kCoinItem = 1;

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// A lookup that finds no card is recognised by a CHARA_ID that is not positive.
bool exists(const FieldMap& card) { return intOf(card, "CHARA_ID") > 0; }

FieldMap masterOf(const FieldMap& card) { return DataMaster::getInstance()->getCharaData(intOf(card, "CHARA_ID")); }

Outcome refused(Refusal refusal) { return Outcome{refusal, {}}; }

// Adds the result panel's extra columns to a copy, so they never enter the row that is written to
// the store.
FieldMap afterRow(const FieldMap& card, const FieldMap& master, ResultType type) {
  FieldMap after = card;
  after["GIRL_NO"] = intOf(master, "NO");
  after["RESULT_TYPE"] = static_cast<int>(type);
  return after;
}

// The action's writes in one transaction; when they cannot be kept the status mirror and
// the result rows go back to what they were, so nothing shows a change the store lacks.
Refusal stored(const char* action, const std::function<void()>& writes) {
  // The coins and both result rows are saved before the writes run, because the writes change them
  // in memory and the database cannot restore those.
  DataUser* user = DataUser::getInstance();
  const int coins = user->userCoin;
  const FieldMap before = user->growthCharaBefore;
  const FieldMap after = user->growthCharaAfter;
  userdb::Session session(user->getDatabasePath());
  if (session.isOpen()) {
    writes();
    // A failed statement blocks the commit even if the later ones succeeded, so a half-done action
    // is not kept. Returning here skips the restore below.
    if (session.failedStatements() == 0 && session.commit()) return Refusal::kNone;
  }
  user->userCoin = coins;
  user->growthCharaBefore = before;
  user->growthCharaAfter = after;
  engine::logWarning("growth: the %s could not be stored; nothing of it was kept", action);
  return Refusal::kStoreFailed;
}

// Cards that are to leave, checked against the store; the rows carry the reason.
Refusal leavingCards(const std::vector<int>& ids, int exceptId, LeaveReason reason, FieldMapList& rows) {
  // The party set is built once for the whole selection and not again for each card.
  const std::set<int> members = partyMemberIds();
  std::set<int> seen;
  for (const int id : ids) {
    // insert reports false for an id already seen, so a card listed twice is refused and cannot
    // count twice towards experience or price. exceptId keeps the base from being its own partner.
    if (id == exceptId || !seen.insert(id).second) return Refusal::kNotAllowed;
    FieldMap card = DataUser::getInstance()->userChara_get(id);
    if (!exists(card)) return Refusal::kNoCard;
    if (!mayLeave(card, members)) return Refusal::kNotAllowed;
    // The reason goes on the copied row only, which the caller hands on for the log.
    card["REASON_ID"] = static_cast<int>(reason);
    rows.push_back(std::move(card));
  }
  return Refusal::kNone;
}

Refusal programsOwned(const std::vector<std::pair<int, int>>& programs) {
  for (const auto& [id, count] : programs) {
    // Refusing counts below 1 keeps programSums from multiplying by zero or a negative number.
    if (count < 1) return Refusal::kNotAllowed;
    if (!DataUser::getInstance()->canConsumeSubItem(id, count)) return Refusal::kNoItems;
  }
  return Refusal::kNone;
}

}  // namespace

Outcome CardGrowthStore::train(const LessonOrder& order) {
  DataUser* user = DataUser::getInstance();
  FieldMap base = user->userChara_get(order.baseId);
  if (!exists(base)) return refused(Refusal::kNoCard);
  // Partners present means the partner tab; the choice decides below which sums, costs and
  // removals apply. An order that fills both tabs is refused.
  const bool partnerTab = !order.partnerIds.empty();
  if (partnerTab && !order.programs.empty()) return refused(Refusal::kNotAllowed);
  if (order.partnerIds.size() > static_cast<size_t>(kMaxLessonPartners)) return refused(Refusal::kTooMany);
  Outcome outcome;
  // The rows collected here are both the input for the partner sums and the list reported
  // afterwards.
  if (Refusal refusal = leavingCards(order.partnerIds, order.baseId, kLessonPartner, outcome.leftCards);
      refusal != Refusal::kNone) {
    return refused(refusal);
  }
  if (Refusal refusal = programsOwned(order.programs); refusal != Refusal::kNone) return refused(refusal);

  // Sums and chance are worked out from the base as stored, before the lesson raises its level or
  // skill.
  const PartnerSums partners = partnerSums(base, outcome.leftCards);
  const ProgramSums programs = programSums(base, order.programs);
  const int exp = partnerTab ? partners.exp : programs.exp;
  const float chance = partnerTab ? partnerSkillChance(base, outcome.leftCards) : programs.chance;
  // Only partner lessons cost coins; a program lesson passes the coin check with a cost of 0.
  const int coins = partnerTab ? partners.coins : 0;
  // This also catches an order with neither partners nor programs, since both sums are then 0.
  if (!partnerTab && programs.exp == 0 && programs.chance == 0) return refused(Refusal::kNothingChosen);
  if (user->userCoin < coins) return refused(Refusal::kNoCoins);

  const FieldMap master = masterOf(base);
  const int maxLuck = intOf(DataMaster::getInstance()->getRareData(intOf(master, "RARE")), "MAX_LUCK");
  // Drawn on every lesson, whether or not the card has a skill.
  const int drawn = static_cast<int>(engine::Random::next() % kSkillRollRange);
  outcome.refusal = stored("lesson", [&] {
    // Must come before calcLvUp, or the before row would already show the lesson's gain.
    user->growthCharaBefore = base;
    user->userCoin -= coins;
    user->updateUserStatus();
    user->calcLvUp(base, master, exp);
    const int luckGain = partnerTab ? partners.luck : 0;
    if (intOf(base, "LUCK") + luckGain > maxLuck) engine::log("運 上限!! %d", maxLuck);
    // With luck 98, a gain of 3 and a maximum of 99, the card ends at 99 and the surplus is lost.
    base["LUCK"] = luckAfter(intOf(base, "LUCK"), luckGain, maxLuck);
    base["SKILL_LEVEL"] = skillLevelAfter(intOf(master, "SKILL_ID"), intOf(base, "SKILL_LEVEL"), chance, drawn);
    user->userChara_update(base, true);
    user->growthCharaAfter = afterRow(base, master, kLessonResult);
    // The partners are deleted inside the same transaction as the base's gain, so neither is kept
    // without the other.
    if (partnerTab) user->userChara_delete(order.partnerIds);
    for (const auto& [id, count] : order.programs) user->consumeSubItem(id, count);
  });
  // After a failed store no card has left, so the rows must not be reported as gone.
  if (!outcome.done()) outcome.leftCards.clear();
  return outcome;
}

Outcome CardGrowthStore::evolve(int cardId) {
  DataUser* user = DataUser::getInstance();
  FieldMap card = user->userChara_get(cardId);
  if (!exists(card)) return refused(Refusal::kNoCard);
  // Only an unevolved card passes, so an evolution cannot be applied twice.
  if (intOf(card, "STATUS") != 0) return refused(Refusal::kWrongState);
  const FieldMap master = masterOf(card);
  const FieldMapList items = evolutionItems(DataMaster::getInstance()->getEvoItems(intOf(master, "EVO_ITEM")));
  for (const FieldMap& item : items) {
    // Pairs that need 0 items are not checked against the player's stock.
    const int need = intOf(item, "ITEM_NUM");
    if (need > 0 && !user->canConsumeSubItem(intOf(item, "ITEM_ID"), need)) return refused(Refusal::kNoItems);
  }
  if (intOf(card, "LOVE") < evolutionLoveCap(card, master)) return refused(Refusal::kNoLove);
  // stored() does not restore this list, so evolve saves it here and puts it back itself on
  // failure.
  const std::vector<int> consumedBefore = user->evolveConsumedItemIds;
  Outcome outcome;
  outcome.refusal = stored("evolution", [&] {
    user->evolveConsumedItemIds.clear();
    // growth::evolve changes card in place and returns the row for the before panel, so the update
    // on the next line writes the evolved state.
    user->growthCharaBefore = growth::evolve(card, master);
    user->userChara_update(card, true);
    user->growthCharaAfter = afterRow(card, master, kEvolutionResult);
    for (const FieldMap& item : items) {
      user->consumeSubItem(intOf(item, "ITEM_ID"), intOf(item, "ITEM_NUM"));
      user->evolveConsumedItemIds.push_back(intOf(item, "ITEM_ID"));
    }
  });
  if (!outcome.done()) user->evolveConsumedItemIds = consumedBefore;
  return outcome;
}

Outcome CardGrowthStore::limitBreak(int cardId, int items) {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  // Read afresh: a limit break just before has raised the cap this one starts from.
  FieldMap card = user->userChara_get(cardId);
  if (!exists(card)) return refused(Refusal::kNoCard);
  // The reverse of evolve: only a card with STATUS 1 can be limit-broken.
  if (intOf(card, "STATUS") != 1) return refused(Refusal::kWrongState);
  const FieldMap master = masterOf(card);
  const int rare = intOf(master, "RARE");
  const int steps = intOf(card, "LEVEL_LIMIT_BREAK");
  const int itemId = limitBreakItemId(intOf(master, "NO"));
  if (items < 1) return refused(Refusal::kNothingChosen);
  // Items that would pass the step cap are refused as a whole instead of being cut to what fits,
  // so none is spent for nothing.
  if (!limitBreakFits(rare, steps, items)) return refused(Refusal::kTooMany);
  if (itemId == 0 || !user->canConsumeSubItem(itemId, items)) return refused(Refusal::kNoItems);
  Outcome outcome;
  outcome.refusal = stored("limit break", [&] {
    // Uses the cap before the new steps are added; afterwards a card standing at its old cap would
    // no longer match.
    if (intOf(card, "LEVEL") == data->getMaxLevelByRareForUser(card)) card["LEVEL_EXP"] = 0;
    user->growthCharaBefore = card;
    user->consumeSubItem(itemId, items);
    card["LEVEL_LIMIT_BREAK"] = steps + limitBreakSteps(rare, items);
    user->userChara_update(card, true);
    const int masterCap = data->getMaxLevelByRareForMaster(rare, intOf(card, "STATUS"));
    // Both caps are the master cap plus steps, old and new: master cap 60, 4 steps and 2 items at
    // rarity 4 give 64 and 68. They are set after the update, so they reach the result row but not
    // that write.
    card["PRE_LEVEL_MAX"] = steps + masterCap;
    card["LEVEL_MAX"] = intOf(card, "LEVEL_LIMIT_BREAK") + masterCap;
    user->growthCharaAfter = afterRow(card, master, kLimitBreakResult);
  });
  return outcome;
}

Outcome CardGrowthStore::sell(const std::vector<int>& cardIds) {
  if (cardIds.empty()) return refused(Refusal::kNothingChosen);
  Outcome outcome;
  // A sale has no base card, so 0 is passed as the excluded id.
  if (Refusal refusal = leavingCards(cardIds, 0, kSold, outcome.leftCards); refusal != Refusal::kNone) {
    return refused(refusal);
  }
  int total = 0;
  // Prices come from the rows just read from the store, so the total is fixed before any card is
  // deleted.
  for (const FieldMap& card : outcome.leftCards) total += salePrice(card);
  DataUser* user = DataUser::getInstance();
  outcome.refusal = stored("sale", [&] {
    // The coins are added and the cards deleted in one transaction, so a failure cannot leave the
    // player paid with the cards still there.
    user->addItem(kCoinItem, total);
    user->userChara_delete(cardIds, kSold);
  });
  if (!outcome.done()) outcome.leftCards.clear();
  return outcome;
}

}  // namespace growth
