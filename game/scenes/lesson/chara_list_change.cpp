// NodeGameLessonCharaList: mode 1's change popup, the slot's card beside the chosen one with
// their stats and skills; yes stores the chosen card in the party's slot.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "widgets/NodeCommonCharaButton.h"

namespace {

constexpr float kCardY = 266;
constexpr float kCardXs[2] = {224, 620};
constexpr float kButtonDrop = 260;
constexpr const char* kStatKeys[4] = {"LIFE", "VOCAL", "PERFORM", "VISUAL"};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// Draws one half of the popup around the centre x. The skill's ids come from the master row, while
// its level and the four stats come from the player's own card.
void addCardSide(Base* scene, BaseNode* owner, engine::Node* picture, const FieldMap& card, float x) {
  const FieldMap master = DataMaster::getInstance()->getCharaData(intOf(card, "CHARA_ID"));
  NodeCommonCharaButton* button = NodeCommonCharaButton::createWithParent(scene, owner, master, card, NodeGameLessonCharaList::kButtonSize);
  button->setTag(NodeGameLessonCharaList::kPopupButtonTag);
  button->setPosition(x, kCardY);
  picture->addChild(button, 1);
  for (int i = 0; i < 4; ++i) {
    engine::Label* stat = lessonparts::label(16, lessonparts::kDark, {80, 24}, engine::TextHAlignment::RIGHT,
                                             std::to_string(intOf(card, kStatKeys[i])));
    // Two by two, filled row by row: for x = 224, LIFE and VOCAL stand at 184 and 334 on height
    // 176, PERFORM and VISUAL below them on 148.
    stat->setPosition(x - 40 + 150 * static_cast<float>(i % 2), kCardY - 90 - 28 * static_cast<float>(i / 2));
    picture->addChild(stat, 1);
  }
  const lessonparts::SkillText skill =
      lessonparts::skillText(intOf(master, "SKILL_ID"), intOf(master, "SKILL_SUB_ID"), intOf(card, "SKILL_LEVEL"));
  engine::Label* name = lessonparts::label(14, lessonparts::kDark, {300, 24}, engine::TextHAlignment::LEFT, skill.name);
  name->setPosition(x, kCardY - 160);
  picture->addChild(name, 1);
  engine::Label* detail = lessonparts::label(14, lessonparts::kDark, {300, 50}, engine::TextHAlignment::LEFT, skill.detail);
  detail->setLineHeight(19);
  detail->setPosition(x, kCardY - 200);
  picture->addChild(detail, 1);
}

}  // namespace

// currentId serves only for the left card's display; the slot to overwrite is read from the user
// data when yes is tapped.
void NodeGameLessonCharaList::onChangePopup(int currentId, int chosenId) {
  if (isChangePopupOpen) return;
  // Blocks a second popup while this one is up. Both buttons have to reset it, or later calls
  // would return at once.
  isChangePopupOpen = true;
  DataUser* user = DataUser::getInstance();
  const popup::Frame frame = popup::open(this, kChangePopupTag);
  popup::scaleIn(frame.content);
  engine::Node* picture = lessonparts::addPicture(frame.content, "image/lesson/popup_team_confirm.png", lessonparts::at(*this, 0, 0), 1);
  addCardSide(parentScene, this, picture, user->userChara_get(currentId), kCardXs[0]);
  addCardSide(parentScene, this, picture, user->userChara_get(chosenId), kCardXs[1]);
  popup::addButton(frame.content, "image/system/btn_no.png", lessonparts::at(*this, -100, -kButtonDrop), [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kChangePopupTag);
    isChangePopupOpen = false;
  });
  // chosenId is captured by value because the tap comes after this method has returned.
  popup::addButton(frame.content, "image/system/btn_yes.png", lessonparts::at(*this, 100, -kButtonDrop), [this, chosenId] {
    Manager::playSE(Manager::kSePositive, false);
    removeChildByTag(kChangePopupTag);
    isChangePopupOpen = false;
    DataUser* data = DataUser::getInstance();
    FieldMap party = data->userParty_get(data->selectedMainPartyId);
    // partyEditPosition counts from 0 and the columns from 1, so position 0 writes CHARA_ID_1. The
    // row is a local copy: without userParty_update the change would be lost.
    party["CHARA_ID_" + std::to_string(data->partyEditPosition + 1)] = chosenId;
    data->userParty_update(party);
    // Sent after the store has the new card, so whoever handles it can read the changed party;
    // only then does this panel go back.
    parentScene->eventFromView("updateParty", nullptr);
    eventFromView("onBack", nullptr);
  });
}
