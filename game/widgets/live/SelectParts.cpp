/*
 * Supplies the pieces that song and party screens share: labels and fading figures for frames, the
 * level and song marks on cards, and picture paths chosen by type, song or record. The functions
 * keep no state; they look rows up in DataMaster and DataUser when called and hang new nodes on
 * the parent they are given. Types 2 and 3 have their own pictures throughout, while an unknown
 * type falls back to the cute picture for levels and marks and to the neutral one for icons and
 * disc frames.
 */
#include "widgets/live/SelectParts.h"

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "framework/BaseNode.h"
#include <utility>

#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "widgets/NodeCommonCharaButton.h"
#include "widgets/story/StoryListFrame.h"

namespace selectparts {

namespace {
constexpr engine::Color4B kTitleOutline{0, 46, 70, 255};
constexpr engine::Color4B kTitleShadow{0, 36, 53, 255};

// A figure of the frame centred across its place, standing on the row.
engine::Label* infoFigure(engine::Node* frame, float x, const engine::Color3B& colour, const engine::Color4B& edge, int shadowBlur) {
  engine::Label* made = Manager::getCommonLbl2(20);
  // The anchor set next counts for the position only with this off. The box of 200 is then centred
  // on x, so a figure at 113 spans 13 to 213 and stays centred whatever its length.
  made->setIgnoreAnchorPointForPosition(false);
  made->setAnchorPoint({0.5f, 0});
  made->setDimensions(200, 30);
  made->setColor(colour);
  made->enableOutline(edge, 1);
  made->enableShadow(edge, {2, -2}, shadowBlur);
  made->setAdditionalKerning(-1);
  made->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  made->setPosition(x, 38);
  frame->addChild(made);
  return made;
}
}  // namespace

// The labels come back without text for the caller to fill. The frame holds them as children, so
// the pointers serve as long as the frame keeps them.
InfoFrameLabels addInfoFrameLabels(engine::Node* frame) {
  engine::Label* title = Manager::getCommonLbl(26);
  title->setAnchorPoint({0, 0.5f});
  title->setDimensions(500, 35);
  title->enableOutline(kTitleOutline, 2);
  title->enableShadow(kTitleShadow, {1, -1}, 2);
  title->setPosition(96, 81);
  frame->addChild(title);
  // The cost stands left of the event item's icon and clear of the multiplier setting button.
  return {title, infoFigure(frame, 113, {236, 231, 255}, {52, 37, 148, 255}, 1),
          infoFigure(frame, 312, {255, 231, 251}, {149, 30, 98, 255}, 11)};
}
namespace {
constexpr float kLevelBoxDrop = 30;
constexpr float kChangeSeconds = 0.1f;
constexpr float kMemberIconSize = 100;
constexpr float kMemberLevelDrop = 52;
constexpr engine::Vec2 kMemberMark{40, 34};
constexpr int kOverCardZ = 3;
constexpr int kFigureSize = 22;
constexpr int kGainSize = 18;
constexpr float kFigureY = 203;
constexpr float kGainY = 199;
constexpr float kGainGap = 4;
constexpr float kFadeSeconds = 0.2f;
constexpr float kShownSeconds = 3.0f;
// One round is 0.2 + 3 + 0.2 + 3.6 = 7 seconds. Used as the second overlay's delay too, it starts
// that one 0.2 seconds after the first has faded out at 3.4, and the second is gone at 7.0, just
// as the first returns. Changing one of these times shifts the two against each other.
constexpr float kHiddenSeconds = 3.6f;

struct Figure {
  const char* key;
  float x;
  engine::Color3B colour;
  engine::Color4B outline;
};
constexpr engine::Color4B kLifeOutline{39, 130, 85, 255};
constexpr engine::Color4B kTotalOutline{0, 46, 70, 255};
constexpr Figure kParts[] = {{"TOTAL_VOCAL", 170, {255, 238, 246}, {133, 30, 41, 255}},
                             {"TOTAL_PERFORM", 460, {226, 248, 255}, {17, 97, 124, 255}},
                             {"TOTAL_VISUAL", 752, {255, 246, 237}, {127, 79, 32, 255}}};

// The text is set before the label is returned, so the caller can measure its width at once, as
// addPartyFigures does to place the gain.
engine::Label* figureLabel(engine::Node* layer, const std::string& text, int size, engine::Color3B colour,
                           engine::Color4B outline, engine::Vec2 at) {
  engine::Label* label = Manager::getCommonLbl2(size);
  label->setAnchorPoint({0, 0.5f});
  label->setColor(colour);
  label->enableOutline(outline, 1);
  label->setString(text);
  label->setPosition(at);
  layer->addChild(label, 3);
  return label;
}

// A layer over the frame with its picture, shown 3 s of every 7 from the delay on.
engine::Node* overlay(engine::Node* frame, const char* picture, float delay) {
  engine::Node* layer = engine::Layer::create();
  layer->setContentSize(frame->getContentSize());
  // Without cascading, fading the layer would leave its picture and labels at full opacity.
  // Starting from 0 keeps an overlay with a delay hidden until its turn.
  layer->setCascadeOpacityEnabled(true);
  layer->setOpacity(0);
  frame->addChild(layer, 1);
  engine::Node* back = storylist::addPicture(layer, picture, {0, 0}, 2);
  back->setAnchorPoint({0, 0});
  layer->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::CallFunc::create([layer] {
        // A RepeatForever has no end and cannot be a step of a sequence, so the callback after the
        // delay starts it as an action of its own.
        layer->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kShownSeconds), engine::FadeOut::create(kFadeSeconds),
            engine::DelayTime::create(kHiddenSeconds))));
      })));
  return layer;
}

// The level ("l%d" in the type's letters, whose "l" reads "Lv") on the level back of the
// card's type; its box, as wide as given, stands on its lower-left corner 30 under the back's middle.
void addLevel(engine::Node* icon, int type, int level, engine::Vec2 at, float width, int z) {
  storylist::addPicture(icon, levelBack(type), at, z);
  // Types other than 2 and 3 take the letters of type 1, matching the cute back that levelBack
  // gives them.
  engine::Label* label = Manager::getBMTypeLbl(type == 2 || type == 3 ? type : 1);
  label->setDimensions(width, label->getDimensions().height);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  label->setString(engine::formatText("l%d", level));
  // On a party member's button at is (0, -52) and the width 100, so the box's corner lies at (-50,
  // -82) and the centred text falls under the middle of the back.
  label->setPosition(at - engine::Vec2(width / 2, kLevelBoxDrop));
  icon->addChild(label, z);
}

}  // namespace

// cardId names the player's own card, which holds the level and the CHARA_ID; the type comes from
// the master row of that character. The song mark is drawn two steps above the level, so it stays
// on top where they overlap.
NodeCommonCharaButton* partyMemberButton(Base* scene, BaseNode* owner, int cardId, int songType, int songGroup) {
  const FieldMap card = DataUser::getInstance()->userChara_get(cardId);
  const int charaId = fieldOf(card, "CHARA_ID").asInt();
  NodeCommonCharaButton* button = NodeCommonCharaButton::createWithParent(scene, owner, charaId, cardId, kMemberIconSize);
  const FieldMap master = DataMaster::getInstance()->getCharaData(charaId);
  const int type = fieldOf(master, "TYPE").asInt();
  addLevel(button, type, fieldOf(card, "LEVEL").asInt(), {0, -kMemberLevelDrop}, kMemberIconSize, kOverCardZ);
  if (const char* mark = songMark(charaId, songType, songGroup)) storylist::addPicture(button, mark, kMemberMark, kOverCardZ + 2);
  return button;
}

// The group is checked first: a character outside the song's group gets the down mark even if the
// type matches. A group or type of 0 sets no condition, so a song of type 0 marks a cool character
// with the cool picture. For song type 2 a fine character of the right group gets a null, meaning
// no mark, which callers must test for.
const char* songMark(int charaId, int songType, int songGroup) {
  const FieldMap master = DataMaster::getInstance()->getCharaData(charaId);
  const int type = fieldOf(master, "TYPE").asInt();
  if (songGroup != 0 && !DataMaster::getInstance()->isGirlInGroup(fieldOf(master, "NO").asInt(), songGroup)) {
    return "image/live/icon_down.png";
  }
  if (songType != 0 && songType != type) return nullptr;
  return type == 2 ? "image/live/icon_up_cool.png" : type == 3 ? "image/live/icon_up_fine.png" : "image/live/icon_up_cute.png";
}

std::string captainSkillText(int charaId) {
  const FieldMap chara = DataMaster::getInstance()->getCharaData(charaId);
  const int skill = fieldOf(chara, "CAPTAIN_SKILL_ID").asInt();
  // Skill 0 means there is none and is answered without a lookup. A row whose ID is -1 yields the
  // notice that this version does not support the skill.
  if (skill == 0) return "なし";
  const FieldMap row = DataMaster::getInstance()->getCaptainSkill(skill, fieldOf(chara, "CAPTAIN_SKILL_SUB_ID").asInt());
  return fieldOf(row, "ID").asInt() == -1 ? "※このバージョンでは対応していません" : fieldOf(row, "DETAIL").asString();
}

// rebuild must take the old frame away and add the new one to layer under the same tag, as the new
// one is found by that tag. The panel's isAnimating stays up through both fades of 0.1 seconds and
// falls at the end of the second.
void changePartyFrame(BaseNode& panel, engine::Node* layer, int tag, std::function<void()> rebuild) {
  engine::Node* frame = layer->getChildByTag(tag);
  // With no frame to fade out, the new one is built at once, without a fade and without touching
  // isAnimating.
  if (!frame) return rebuild();
  panel.isAnimating = true;
  BaseNode* owner = &panel;
  // The callback runs after this method has returned, so it holds copies of the pointers and of
  // rebuild. The panel and the layer must still exist by then.
  frame->runAction(engine::Sequence::create(engine::FadeOut::create(kChangeSeconds), engine::CallFunc::create([owner, layer, tag, rebuild] {
    rebuild();
    engine::Node* fresh = layer->getChildByTag(tag);
    // If rebuild added nothing there is no fade in to lower the flag, so it is lowered here;
    // otherwise the panel would count as animating for good.
    if (!fresh) {
      owner->isAnimating = false;
      return;
    }
    fresh->setOpacity(0);
    fresh->runAction(engine::Sequence::create(engine::FadeIn::create(kChangeSeconds),
                                              engine::CallFunc::create([owner] { owner->isAnimating = false; })));
  })));
}

// Two overlays take turns on the frame: the first shows the life and the sum of the three values,
// the second each value with its gain over the matching "_BASE" field.
void addPartyFigures(engine::Node* frame, const FieldMap& info) {
  const auto value = [&info](const std::string& key) { return fieldOf(info, key).asInt(); };
  engine::Node* first = overlay(frame, "image/live/frame_confirm1_1.png", 0);
  figureLabel(first, std::to_string(value("TOTAL_LIFE")), kFigureSize, {231, 255, 243}, kLifeOutline, {170, kFigureY});
  const int total = value("TOTAL_VOCAL") + value("TOTAL_PERFORM") + value("TOTAL_VISUAL");
  figureLabel(first, std::to_string(total), kFigureSize, {245, 252, 255}, kTotalOutline, {385, kFigureY});
  engine::Node* second = overlay(frame, "image/live/frame_confirm1_2.png", kHiddenSeconds);
  for (const Figure& part : kParts) {
    engine::Label* shown = figureLabel(second, std::to_string(value(part.key)), kFigureSize, part.colour, part.outline, {part.x, kFigureY});
    // 5200 against a base of 5000 reads "(+200)" and 4900 reads "(-100)", the minus coming from
    // the number itself. An unchanged value reads "(+0)".
    const int gain = value(part.key) - value(std::string(part.key) + "_BASE");
    const engine::Color3B gainColour{part.outline.r, part.outline.g, part.outline.b};
    // The gain follows the figure's measured width: a vocal figure 60 wide starts at 170, so its
    // gain starts at 170 + 60 + 4 = 234. Its fill has the same colour as its outline.
    engine::Label* gainLabel = figureLabel(second, engine::formatText(gain >= 0 ? "(+%d)" : "(%d)", gain), kGainSize, gainColour,
                                           part.outline, {part.x + shown->getContentSize().width + kGainGap, kGainY});
    gainLabel->setAdditionalKerning(-2);
  }
}

// Cute serves as the fallback here, as it does for addLevel's letters; typeIcon and discFrame fall
// back to their pictures for all types instead.
const char* levelBack(int type) {
  return type == 2 ? "image/live/img_levelback_cool.png"
         : type == 3 ? "image/live/img_levelback_fine.png"
                     : "image/live/img_levelback_cute.png";
}

const char* typeIcon(int type) {
  switch (type) {
    case 1: return "image/live/icon_cute.png";
    case 2: return "image/live/icon_cool.png";
    case 3: return "image/live/icon_fine.png";
    default: return "image/live/icon_all.png";
  }
}

// For callers that know the character and level but have no card of the player's: the type is
// looked up from charaId, and the drawing is the same as on a party member's button.
void addCardLevel(engine::Node* parent, int charaId, int level, const engine::Vec2& at, float width, int z) {
  addLevel(parent, fieldOf(DataMaster::getInstance()->getCharaData(charaId), "TYPE").asInt(), level, at, width, z);
}

// A disc picture not present as a file is replaced by the dummy button, so the caller gets a path
// to show either way.
std::string discImage(int musicId) {
  const std::string path = Manager::getPathServerImage(engine::formatText("image/music/img_disc%d.png", musicId));
  return engine::FileUtils::getInstance().isFileExist(path) ? path : Manager::getPathServerImage("image/btn_dmy.png");
}

const char* discFrame(int type) {
  switch (type) {
    case 1: return "image/music/frame_disc_cute.png";
    case 2: return "image/music/frame_disc_cool.png";
    case 3: return "image/music/frame_disc_fine.png";
    default: return "image/music/frame_disc_all.png";
  }
}

bool isSongDownloaded(const std::string& music) {
  // Tests that the file is there, not that its contents are complete.
  return engine::FileUtils::getInstance().isFileExist(Manager::getPathServerMusic(music));
}

std::array<std::string, 3> rankMarks(const FieldMap& mission, const FieldMap& record) {
  // The grade as the mission row's column names it and as the picture does.
  static constexpr std::pair<const char*, const char*> kGrades[] = {{"C", "c"}, {"B", "b"}, {"A", "a"}, {"S", "s"}};
  static constexpr struct {
    const char* value;
    const char* threshold;
    const char* image;
  } kMarks[] = {{"HIGH_SCORE", "MISSION_SCORE_%s", "image/live/icon_score_%s.png"},
                {"MAX_COMBO", "MISSION_COMBO_%s", "image/live/icon_combo_%s.png"},
                {"CELAR_COUNT", "MISSION_PLAY_%s", "image/live/icon_clear_%s.png"}};
  // One mark each for score, combo and clears, in the order of kMarks, whose length must match the
  // array's. A mark stays empty while no grade is reached.
  std::array<std::string, 3> marks;
  for (size_t i = 0; i < marks.size(); ++i) {
    for (const auto& [column, picture] : kGrades) {
      // The grades run from C up to S and a later hit overwrites an earlier one, so the highest
      // reached remains: with thresholds 100, 200, 300 and 400 a score of 350 ends on the A
      // picture. A threshold of 0 is skipped; otherwise a mission without that grade would award
      // it to everyone.
      const int threshold = fieldOf(mission, engine::formatText(kMarks[i].threshold, column)).asInt();
      if (threshold > 0 && fieldOf(record, kMarks[i].value).asInt() >= threshold) marks[i] = engine::formatText(kMarks[i].image, picture);
    }
  }
  return marks;
}

void addTutorialHint(BaseNode& panel, engine::Node* parent, const char* hint, const engine::Vec2& hintAt,
                     const engine::Vec2& touchAt) {
  constexpr int kHintZ = 3;
  constexpr float kBlinkSeconds = 1;
  engine::Node* picture = storylist::addPicture(parent, hint, hintAt, kHintZ);
  engine::Node* touch = storylist::addPicture(parent, "image/tutorial/txt_touch.png", touchAt, kHintZ);
  // The touch picture fades in for a second and out for a second without end, while the hint
  // itself stands still.
  touch->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds))));
  // Both pictures are children of parent and are also listed in the panel's slideRightNodes, so
  // whatever the panel does with that list reaches them as well.
  panel.slideRightNodes.push_back(picture);
  panel.slideRightNodes.push_back(touch);
}

}  // namespace selectparts
