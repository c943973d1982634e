/*
 * Builds a hub scene once and moves its leader picture in and out. The first entry measures the
 * screen and then calls the subclass's setUpUi, which can use addBackdrop and addLeader because
 * visibleSize is known by then. Showing and hiding share one slide routine and do nothing while
 * there is no leader.
 */
#include "framework/LeaderHubScene.h"

#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "framework/Ui.h"

namespace {
constexpr float kLeaderShiftX = 560;
constexpr float kLeaderDrop = 44;
constexpr float kSlideSeconds = 0.2f;
constexpr int kStandPicture = 20;
constexpr int kLeaderZ = 1;
}  // namespace

void LeaderHubScene::onEnter() {
  Base::onEnter();
  // onEnter runs again when the scene is re-entered; without the flag the whole interface would be
  // added twice.
  if (isSetUp_) return;
  isSetUp_ = true;
  getSize();
  setUpUi();
}

void LeaderHubScene::addBackdrop(const char* wideBackdrop, const char* background) {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  // The wide backdrop comes first, so at the same z the background is drawn over it. On a normal
  // screen its entry is null and is skipped.
  for (const char* image : {DataUser::getInstance()->isWideScreen != 0 ? wideBackdrop : nullptr, background}) {
    if (!image) continue;
    const std::string path = Manager::getPathServerImage(image);
    if (engine::FileUtils::getInstance().fullPathForFilename(path).empty()) continue;
    engine::Node* picture = ui::sprite(path);
    picture->setPosition(centre);
    addChild(picture, 0);
  }
}

void LeaderHubScene::addLeader(int voiceKind) {
  DataUser* user = DataUser::getInstance();
  const FieldMap party = user->userParty_get(user->selectedMainPartyId);
  // CHARA_ID_1 of the party is the key of a user card; the picture's own CHARA_ID is then read
  // from that card.
  const FieldMap card = user->userChara_get(fieldOf(party, "CHARA_ID_1").asInt());
  leaderImage = ui::sprite(
      Manager::getPathServerCharaImage(fieldOf(card, "CHARA_ID").asInt(), fieldOf(card, "STATUS").asInt(), kStandPicture));
  // With the anchor on the left edge, the x values below place the picture's left side.
  leaderImage->setAnchorPoint({0, 0.5f});
  addChild(leaderImage, kLeaderZ);
  showLeaderCharaImg();
  Manager::playRandomVOICE(fieldOf(card, "GIRL_NO").asInt(), voiceKind);
}

void LeaderHubScene::showLeaderCharaImg() {
  if (!leaderImage) return;
  // For a width of 1136 the slide starts at 568 - 560 - 1136 = -1128 and ends at 8.
  leaderImage->setPosition(visibleSize.width / 2 - kLeaderShiftX - visibleSize.width, visibleSize.height / 2 - kLeaderDrop);
  slideLeaderTo(visibleSize.width / 2 - kLeaderShiftX);
}

void LeaderHubScene::hideLeaderCharaImg() { slideLeaderTo(visibleSize.width / 2 - kLeaderShiftX - visibleSize.width); }

void LeaderHubScene::slideLeaderTo(float x) {
  if (!leaderImage) return;
  // A slide still running would pull towards its own target, so it is stopped before the new one
  // starts.
  leaderImage->stopAllActions();
  leaderImage->runAction(engine::MoveTo::create(kSlideSeconds, {x, visibleSize.height / 2 - kLeaderDrop}));
}
