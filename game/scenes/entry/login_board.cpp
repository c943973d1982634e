// LoginScene: the bonus board with the consecutive-login calendar and the total-login
// reward, its drop and its stamps.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/Ui.h"
#include "scenes/entry/LoginScene.h"
#include "widgets/NodeCommonCustomLabel.h"

namespace {

// Distance of the board's position from the right edge of the screen; wide screens use the larger
// one below.
constexpr float kBoardRight = 360;
constexpr float kWideBoardRight = 436;
constexpr int kBoardZ = 3;
constexpr int kBoardFrontZ = 5;
constexpr int kStampZ = 3;
constexpr int kBurstZ = 5;
constexpr int kDayNumberZ = 3;
constexpr engine::Color4B kDim{30, 30, 30, 170};
constexpr int kDimZ = 1;
constexpr float kLineFontSize = 20;
constexpr float kLineHeight = 30;
constexpr float kFirstLineY = 300;
constexpr float kFirstLineCentre = 360;
constexpr float kSecondLineY = 73;
constexpr float kSecondLineCentre = 310;
constexpr float kCalendarX = 129;
constexpr float kCalendarStep = 120;
constexpr float kCalendarY = 406;
constexpr engine::Vec2 kTotalIconAt{609, 124};
constexpr engine::Vec2 kDayNumberAt{223, 83};
// Offset from the icon's lower left corner to the point where the stamp lands.
constexpr engine::Vec2 kStampLanding{48, 48};
constexpr float kCardIconScale = 0.7559055f;
constexpr float kStampStartScale = 10;
constexpr int kCardReward = 2;
constexpr int kItemReward = 1;
constexpr int kDayNumberLook = 7;
constexpr const char* kInk = "363636";
constexpr const char* kHighlight = "ff00b4";
constexpr const char* kStampPicture = "image/login/icon_get.png";
constexpr float kDropSeconds = 1;
constexpr float kFadeSeconds = 0.1f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kStampWait = 0.5f;
constexpr float kGrowEase = 3;
constexpr int kFlashes = 3;
constexpr int kBurstRate = 0;

std::string formatted(const char* pattern, const std::string& value) {
  char text[128];
  // snprintf cuts the text to the buffer, here at most 127 bytes, so a long value is shortened
  // instead of overrunning it.
  std::snprintf(text, sizeof text, pattern, value.c_str());
  return text;
}

std::string formatted(const char* pattern, int value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

// Gives the reward's name and its count text. Items and cards take the name from the master data;
// for other types the id selects a fixed name and unit, and an unknown id gives two empty strings.
std::pair<std::string, std::string> LoginScene::rewardText(int type, int id, int count) {
  DataMaster* master = DataMaster::getInstance();
  if (type == kItemReward) return {fieldOf(master->getSubItemData(id), "NAME").asString(), formatted("%d個", count)};
  if (type == kCardReward) {
    // A single card shows no count: 1 gives an empty text, 3 gives "3人".
    return {fieldOf(master->getCharaData(id), "NAME").asString(), count >= 2 ? formatted("%d人", count) : ""};
  }
  switch (id) {
    case 1:
      return {"コイン", formatted("%s枚", Manager::getCommaFormat(count))};
    case 2:
      return {"コアジュエル", formatted("%d個", count)};
    case 6:
      return {"友情Pt", formatted("%dpt", count)};
    case 7:
      return {"ストーリーPt", formatted("%dpt", count)};
    default:
      return {"", ""};
  }
}

void LoginScene::setUpUiLater() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  // A copy, because the original is cleared at the end of this method while the values are still
  // being read until then.
  const FieldMap result = DataUser::getInstance()->loginBonusResult;
  isLoginBonusToday = fieldOf(result, "is_login").asBool();
  const bool wide = DataUser::getInstance()->isWideScreen != 0;
  bonusBoard = ui::sprite(Manager::getPathServerImage("image/login/frame_0.png"));
  // The board starts one screen height above its resting place: 1.5 h here, 0.5 h after
  // showLoginBonus has moved it down by h. What is added to the board drops with it.
  bonusBoard->setPosition({w - (wide ? kWideBoardRight : kBoardRight), 1.5f * h});
  addChild(bonusBoard, kBoardZ);
  engine::Node* front = ui::sprite(Manager::getPathServerImage("image/login/frame_1.png"));
  front->setAnchorPoint({0, 0});
  front->setPosition({0, 0});
  bonusBoard->addChild(front, kBoardFrontZ);

  const auto [name, count] = rewardText(fieldOf(result, "CONTINUE_ITEM_TYPE").asInt(),
                                        fieldOf(result, "CONTINUE_ITEM_ID").asInt(),
                                        fieldOf(result, "CONTINUE_ITEM_NUM").asInt());
  addTextLine(kFirstLineY, kFirstLineCentre,
              {{"今日は、", kInk}, {"「" + name + " " + count + "」", kHighlight}, {"をプレゼント！", kInk}});
  // Needs bonusBoard in place, since the icons become its children; the same holds for the text
  // lines and the total reward.
  addCalendar(fieldOf(result, "CONTINUE_DAY").asInt());
  addTotalLoginReward(result);
  DataUser::getInstance()->loginBonusResult.clear();
}

// Labels side by side, the whole line centred on centreX.
void LoginScene::addTextLine(float y, float centreX, const std::vector<std::pair<std::string, const char*>>& parts) {
  std::vector<engine::Label*> labels;
  float width = 0;
  for (const auto& [text, colour] : parts) {
    engine::Label* label = Manager::getCommonLbl(static_cast<int>(kLineFontSize));
    label->setDimensions(0, 0);  // measured first: each part's box is its own text's width
    label->setString(text);
    label->setTextColor(Manager::hexToColor(colour, 255));
    // The measured width is kept and only the height is fixed, so the parts share one line height.
    label->setDimensions(label->getContentSize().width, kLineHeight);
    label->setAnchorPoint({0, 0.5f});
    labels.push_back(label);
    width += label->getContentSize().width;
  }
  // The left anchor makes x each label's left edge. With widths 100, 60 and 40 around centre 360
  // the line starts at 260, and the labels stand at 260, 360 and 420.
  float x = centreX - width / 2;
  for (engine::Label* label : labels) {
    label->setPosition({x, y});
    bonusBoard->addChild(label, kBoardFrontZ);
    x += label->getContentSize().width;
  }
}

// Cards use the character picture, scaled down; other rewards use a picture named by type and id,
// so type 1 with id 5 loads login_icon_1_5.png. The icon is already on the board when returned,
// but the caller still has to position it.
engine::Node* LoginScene::rewardIcon(int type, int id) {
  engine::Node* icon = type == kCardReward
                           ? ui::sprite(Manager::getPathServerCharaImage(id, 0, 0))
                           : ui::sprite(Manager::getPathServerImage("image/login/login_icon_" + std::to_string(type) + "_" +
                                                                 std::to_string(id) + ".png"));
  if (type == kCardReward) icon->setScale(kCardIconScale);
  bonusBoard->addChild(icon);
  return icon;
}

// The animated stamp, waiting above where the icon will stand once the board has dropped.
engine::Node* LoginScene::prepareStamp(engine::Node* icon) {
  engine::Node* mark = ui::sprite(Manager::getPathServerImage(kStampPicture));
  mark->setVisible(false);
  mark->setOpacity(0);
  mark->setScale(kStampStartScale);
  // The stamp is a child of the scene and does not drop with the board, so the coming drop is
  // taken off now. With a height of 640, an icon corner at y 900 gives 900 + 48 - 640 = 308. The
  // icon must have its final position on the board before this is called, and the board must not
  // have moved yet.
  mark->setPosition(icon->convertToWorldSpace({0, 0}) + kStampLanding - engine::Vec2(0, visibleSize.height));
  addChild(mark, kStampZ);
  return mark;
}

// Lays one icon per day from left to right. With continueDay 3, days 1 and 2 at x 129 and 249
// carry a still stamp, day 3 at 369 gets the animated one, and later days stay bare.
void LoginScene::addCalendar(int continueDay) {
  const FieldMapList days = DataMaster::getInstance()->getContinueLoginBonus();
  for (size_t n = 0; n < days.size(); ++n) {
    const int day = static_cast<int>(n) + 1;
    engine::Node* icon = rewardIcon(fieldOf(days[n], "ITEM_TYPE").asInt(), fieldOf(days[n], "ITEM_ID").asInt());
    const engine::Vec2 at{kCalendarX + kCalendarStep * static_cast<float>(n), kCalendarY};
    icon->setPosition(at);
    if (day < continueDay) {
      engine::Node* got = ui::sprite(Manager::getPathServerImage(kStampPicture));
      got->setPosition(at);
      // These stamps belong to the board and drop with it, unlike the animated one.
      bonusBoard->addChild(got, kStampZ);
    } else if (!continueStamp) {
      // Taken by the first day that is not yet past; the check on continueStamp keeps later days
      // from replacing it. If all days are past it stays unset, and stamp() copes with that.
      continueStamp = prepareStamp(icon);
    }
  }
}

void LoginScene::addTotalLoginReward(const FieldMap& result) {
  // On a day with a total-login reward the result itself describes it; on other days the board
  // announces the next reward after the player's total.
  const FieldMap reward = isLoginBonusToday ? result : DataMaster::getInstance()->getNextLoginBonus(fieldOf(result, "DAY").asInt());
  // With no further reward the lower part of the board stays empty.
  if (reward.empty()) return;
  const int day = fieldOf(reward, "DAY").asInt();
  engine::Node* icon = rewardIcon(fieldOf(reward, "ITEM_TYPE").asInt(), fieldOf(reward, "ITEM_ID").asInt());
  icon->setPosition(kTotalIconAt);
  // Only a reward granted today is stamped. This comes after setPosition because the stamp's place
  // is worked out from the icon's.
  if (isLoginBonusToday) loginStamp = prepareStamp(icon);
  NodeCommonCustomLabel* dayNumber =
      NodeCommonCustomLabel::createWithParams({{"TYPE", kDayNumberLook}, {"START", day}, {"VALUE", day}, {"DELAY", 0}});
  dayNumber->setPosition(kDayNumberAt);
  bonusBoard->addChild(dayNumber, kDayNumberZ);
  const auto [name, count] = rewardText(fieldOf(reward, "ITEM_TYPE").asInt(), fieldOf(reward, "ITEM_ID").asInt(),
                                        fieldOf(reward, "ITEM_NUM").asInt());
  addTextLine(kSecondLineY, kSecondLineCentre,
              {{"通算", kInk}, {std::to_string(day), kHighlight}, {"日で" + name + count + "をプレゼント！", kInk}});
}

// Dims the scene and drops the board, then starts the stamps. setUpUiLater must have built the
// board first. bonusState stays at kBoardAnimating until the last stamp ends and sets kStampsDone.
void LoginScene::showLoginBonus() {
  dimLayer = engine::LayerColor::create(kDim, visibleSize.width, visibleSize.height);
  addChild(dimLayer, kDimZ);
  bonusState = kBoardAnimating;
  bonusBoard->runAction(engine::Sequence::create(
      engine::EaseBounceOut::create(engine::MoveBy::create(boardTime(kDropSeconds), {0, -visibleSize.height})),
      engine::CallFunc::create([this] { showContinueBonusAnimation(); })));
}

void LoginScene::showContinueBonusAnimation() {
  stamp(continueStamp, [this] {
    // The total-login stamp follows only when that reward was granted today; otherwise the
    // calendar stamp is the last step.
    if (isLoginBonusToday) {
      showLoginBonusAnimation();
    } else {
      bonusState = kStampsDone;
    }
  });
}

void LoginScene::showLoginBonusAnimation() {
  stamp(loginStamp, [this] { bonusState = kStampsDone; });
}

// Plays one stamp and calls next when it is over. Before boardTime adjusts them, the parts last
// 0.5 s of waiting, 0.3 s of shrinking from scale 10 to 1 with the fade inside it, and three
// flashes of 0.2 s, 1.4 s in all.
void LoginScene::stamp(engine::Node* mark, std::function<void()> next) {
  Manager::playSE("se_chara_item_get", false);
  // Without a stamp the chain still goes on at once, so bonusState reaches kStampsDone.
  if (!mark) return next();
  // Read before the flashes tint the stamp black, so that each of them can return to this colour.
  const engine::Color3B own = mark->getColor();
  mark->runAction(engine::Sequence::create(
      engine::DelayTime::create(boardTime(kStampWait)), engine::Show::create(),
      engine::Spawn::create(engine::FadeIn::create(boardTime(kFadeSeconds)),
                            engine::EaseIn::create(engine::ScaleTo::create(boardTime(kGrowSeconds), 1), kGrowEase)),
      engine::CallFunc::create([this, mark] {
        // The burst may fail to load and is then left out. It is added to the scene like the
        // stamp, so the stamp's position fits it unchanged.
        if (engine::Node* burst = ui::particleOnce("particle/game_score.plist", kBurstRate)) {
          burst->setPosition(mark->getPosition());
          addChild(burst, kBurstZ);
        }
      }),
      engine::Repeat::create(engine::Sequence::create(engine::TintTo::create(boardTime(kFadeSeconds), 0, 0, 0),
                                                      engine::TintTo::create(boardTime(kFadeSeconds), own.r, own.g, own.b)),
                             kFlashes),
      engine::CallFunc::create(std::move(next))));
}
