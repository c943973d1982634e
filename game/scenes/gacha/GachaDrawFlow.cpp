/*
 * Carries a draw from the player's yes to the switch to the animation scene. draw runs the gacha
 * and keeps its log in gachaLog; after the tutorial it posts the log at once, while in the
 * tutorial it posts the party first. handle then takes the completion events, posting the kept log
 * after the party and changing scene after the log.
 */
#include "scenes/gacha/GachaDrawFlow.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "net/DataServer.h"

namespace {
constexpr int kAnimationScene = 51;
constexpr int kCardRow = 2;
constexpr int kOldCardRow = 0;
}  // namespace

void GachaDrawFlow::confirm(Base& scene) { confirm(scene, DataUser::getInstance()->canGachaCheck()); }

void GachaDrawFlow::confirm(Base& scene, const FieldMap& popup) {
  if (!popup.empty()) scene.showPopup(popup);
}

std::string GachaDrawFlow::resultText(const FieldMapList& results) {
  std::string text;
  for (const FieldMap& row : results) {
    const int type = fieldOf(row, "TYPE").asInt();
    const std::string id = std::to_string(fieldOf(row, "ID").asInt());
    // A card with ID 12 followed by an item with ID 5 gives "12:I5"; no rows give an empty text.
    text += (text.empty() ? "" : ":") + ((type == kCardRow || type == kOldCardRow) ? id : "I" + id);
  }
  return text;
}

bool GachaDrawFlow::takeConfirmation() {
  const bool confirmed = isConfirmed_;
  // The yes is used up by being read, so a repeated trigger finds it false and draws nothing.
  isConfirmed_ = false;
  if (!confirmed) engine::logWarning("a draw's trigger without the player's yes: nothing drawn");
  return confirmed;
}

bool GachaDrawFlow::draw(Base& scene) {
  DataUser* user = DataUser::getInstance();
  gachaLog = user->doGacha(user->selectedGachaId);
  if (gachaLog.empty()) {
    scene.showPopup({{"type", 0}, {"title", "ガチャ"}, {"message", "ガチャを引けませんでした。\nコアジュエルは消費されていません。"},
                     {"positiveSelector", "onGachaCancel"}});
    return false;
  }
  gachaLog["GACHA_WAY"] = user->gachaDrawType;
  gachaLog["RESULT"] = resultText(user->gachaResults);
  if (user->isTutorialEnd) {
    DataServer::getInstance()->postGachaResult(gachaLog);
    return true;
  }
  FieldMapList parties = user->userParty_get();
  if (!parties.empty() && !user->gachaResults.empty()) {
    // The first drawn card takes the leader's place in the first party before the party is posted.
    parties.front()["CHARA_ID_1"] = fieldOf(user->gachaResults.front(), "USER_CHARA_ID").asInt();
    user->userParty_update(parties.front());
  }
  DataServer::getInstance()->postPartyInfo();
  return true;
}

void GachaDrawFlow::dropTutorialCard() {
  DataUser* user = DataUser::getInstance();
  // Past the tutorial the leader is a card to keep, so nothing may be deleted here.
  if (user->isTutorialEnd) return;
  const FieldMapList parties = user->userParty_get();
  if (parties.empty()) return;
  const int leader = fieldOf(parties.front(), "CHARA_ID_1").asInt();
  if (leader > 0) user->userChara_delete({leader});
}

bool GachaDrawFlow::handle(const std::string& name) {
  if (name == "onPostPartyInfoComplete") {
    // Reached on the tutorial path: the log had to wait in gachaLog until the party was answered.
    DataServer::getInstance()->postGachaResult(gachaLog);
    return true;
  }
  if (name == "onPostGachaResultComplete") {
    Manager::gotoScene(kAnimationScene);
    return true;
  }
  return false;
}
