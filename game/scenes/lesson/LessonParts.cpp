/*
 * Supplies the building steps that the lesson panels share: a guarded first set-up, the target
 * card with its caption, boxed labels, skill lines and notices. Player rows come from DataUser,
 * card and skill tables from DataMaster, pictures and text styles from Manager. The target card's
 * nodes go into the panel's left slide list as well as its layer, so panelLayer and visibleSize
 * must be ready before it is added. No state is kept here; the flag that guards the set-up belongs
 * to the caller.
 */
#include "scenes/lesson/LessonParts.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/BaseNode.h"
#include "framework/PopupFrame.h"
#include "widgets/NodeCommonCharaButton.h"

namespace lessonparts {

namespace {
constexpr float kHeaderShiftX = 328;
constexpr const char* kNone = "なし";
constexpr const char* kNotInVersion = "※このバージョンでは対応していません";
// An "ID" of this value marks a skill without master data; both skill text functions turn it into
// the version notice.
constexpr int kMissingRow = -1;
constexpr float kTargetCardScale = 0.75f;
constexpr engine::Vec2 kTargetCaptionAt{-348, 210};
constexpr float kTargetCardY = -47;
}  // namespace

void enterOnce(BaseNode& panel, bool& isSetUp, const std::function<void()>& build) {
  if (isSetUp) return;
  // The flag is set before build runs, so an entry that happens during build cannot start it
  // again.
  isSetUp = true;
  // build places nodes from visibleSize, so the size has to be read first.
  panel.getSize();
  build();
  panel.parentScene->closeLoading();
}

std::pair<FieldMap, FieldMap> targetCard() {
  FieldMap card = DataUser::getInstance()->userChara_get(DataUser::getInstance()->lessonBaseCharaId);
  // The master row is looked up while card still holds its fields; the moves come only in the
  // return.
  FieldMap master = DataMaster::getInstance()->getCharaData(fieldOf(card, "CHARA_ID").asInt());
  return {std::move(card), std::move(master)};
}

engine::Node* addTargetCard(BaseNode& panel, const FieldMap& card, float x) {
  panel.slideLeftNodes.push_back(
      addPicture(panel.panelLayer, "image/lesson/txt_targetmember.png", at(panel, kTargetCaptionAt.x, kTargetCaptionAt.y), 1));
  engine::Node* picture =
      NodeCommonCharaButton::createCardWithShadow(fieldOf(card, "CHARA_ID").asInt(), fieldOf(card, "STATUS").asInt());
  picture->setScale(kTargetCardScale);
  picture->setPosition(at(panel, x, kTargetCardY));
  panel.panelLayer->addChild(picture, 1);
  panel.slideLeftNodes.push_back(picture);
  return picture;
}

void notice(Base& scene, const std::string& title, const std::string& message) {
  scene.showPopup({{"type", 0}, {"title", title}, {"message", message}, {"positiveSelector", ""}});
}

int ownedItem(int itemId) {
  const FieldMap row = DataUser::getInstance()->userItem_get(itemId);
  return row.empty() ? 0 : fieldOf(row, "ITEM_NUM").asInt();
}

void addDownloadedBackground(engine::Node* parent, const std::string& image, const engine::Vec2& at) {
  if (engine::FileUtils::getInstance().isFileExist(Manager::getPathServerImage(image))) addPicture(parent, image, at, 0);
}

engine::Node* addLayer(BaseNode& panel, bool modal) {
  engine::Node* layer = storylist::addLayer(panel);
  if (modal) popup::addTouchBarrier(layer);
  return layer;
}

void addTopRow(BaseNode& panel, const std::string& header, std::function<void()> onBack) {
  storylist::addHeader(panel, header, kHeaderShiftX);
  storylist::addBackButton(panel, std::move(onBack));
}

engine::Vec2 at(const BaseNode& panel, float dx, float dy) {
  // On an area of 1136 x 640 the offset (-348, 210) gives (220, 530).
  return {panel.visibleSize.width / 2 + dx, panel.visibleSize.height / 2 + dy};
}

engine::Label* label(int size, const std::string& hexColour, const engine::Size& box, engine::TextHAlignment align,
                     const std::string& text) {
  engine::Label* made = Manager::getCommonLbl(size);
  made->setDimensions(box.width, box.height);
  made->setAnchorPoint({0.5f, 0.5f});
  made->setAlignment(align, engine::TextVAlignment::CENTER);
  setColour(made, hexColour);
  made->setString(text);
  return made;
}

void setColour(engine::Label* label, const std::string& hexColour) {
  label->setTextColor(Manager::hexToColor(hexColour, 255));
}

SkillText skillText(int skillId, int skillSubId, int skillLevel) {
  // Id 0 means the card has no skill, so no lookup is made.
  if (skillId == 0) return {kNone, ""};
  const FieldMap skill = DataMaster::getInstance()->getSkill(skillId, skillSubId, skillLevel);
  // A missing row leaves the name empty and puts the notice in the detail, the reverse of the
  // no-skill case.
  if (fieldOf(skill, "ID").asInt() == kMissingRow) return {"", kNotInVersion};
  return {engine::formatText("%s（Lv.%d/%d）", fieldOf(skill, "NAME").asString().c_str(), skillLevel,
                             growth::kMaxSkillLevel),
          fieldOf(skill, "DETAIL").asString()};
}

SkillText captainSkillText(int skillId, int skillSubId) {
  if (skillId == 0) return {kNone, ""};
  const FieldMap skill = DataMaster::getInstance()->getCaptainSkill(skillId, skillSubId);
  if (fieldOf(skill, "ID").asInt() == kMissingRow) return {"", kNotInVersion};
  return {fieldOf(skill, "NAME").asString(), fieldOf(skill, "DETAIL").asString()};
}

}  // namespace lessonparts
