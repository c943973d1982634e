// Top: the notices of the start-up chain: the story opened today, the campaign sale, the
// login pass running out, and the reward of a story read over the home screen.
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/TextFormat.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "scenes/top/Top.h"

namespace {

constexpr int kStoryPlayerSceneId = 41;
constexpr int kPersonalStoryTopId = 43;
constexpr int kEventStoryTopId = 44;
constexpr int kShopSceneId = 220;
constexpr int kButtonZ = 2;
// Written to an event story's status when it opens by itself in checkPersonalStoryDayOpenPopup.
constexpr int kReadStatus = 2;
constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr const char* kInkHex = "363636";
// The campaign's end in the game's deeper pink: the brighter one does not read on the popup's paper.
constexpr const char* kPinkHex = "d6006b";
// The user log slot that holds the login pass: showLoginPassNotice reads the product id from
// VALUE_3 and the end time from VALUE_4.
constexpr int kPassSlot = 3;
constexpr int kPassUnderFourDays = 1;

// Opens a popup under the given tag and returns the layer to fill. The buttons close it with
// removeChildByTag, so each kind of popup needs a tag of its own.
engine::Layer* popupLayer(Base* scene, int tag) {
  const popup::Frame frame = popup::open(scene, tag);
  popup::scaleIn(frame.content);
  return frame.content;
}

// The box sets the label's width and height. Callers pass a width of 0 when the text should take
// its own width instead of wrapping.
engine::Label* inkLabel(int size, const engine::Color4B& color, const engine::Size& box) {
  engine::Label* label = Manager::getCommonLbl(size);
  label->setTextColor(color);
  label->setDimensions(box.width, box.height);
  return label;
}

// Wraps a callback that needs no sender, and puts the same tag on each popup button it adds.
engine::Node* addButton(engine::Node* layer, const std::string& image, const engine::Vec2& at, std::function<void()> onTap) {
  engine::Node* button =
      ui::imageButton(Manager::getPathServerImage(image), [onTap = std::move(onTap)](engine::Ref*) { onTap(); });
  button->setPosition(at);
  layer->addChild(button, kButtonZ, overlay::kPopupButtonTag);
  return button;
}

}  // namespace

// Returns 1 when a notice or the story itself was started and 0 when nothing is waiting. An event
// story goes before a personal one, and one call handles at most one of them.
int Top::checkPersonalStoryDayOpenPopup() {
  DataUser* user = DataUser::getInstance();
  if (!user->eventStoryDayOpen.empty()) {
    // A copy, because the automatic branch clears eventStoryDayOpen and still needs the event and
    // stage numbers afterwards.
    const FieldMap stage = user->eventStoryDayOpen;
    // Any OPEN_AUTO other than 1 asks the player first; 1 goes straight to the story player.
    if (fieldOf(stage, "OPEN_AUTO").asInt() != 1) {
      showDayOpenPopup(stage, false);
      return 1;
    }
    // Cleared before the story starts, so that the next call does not open it again. A waiting
    // personal story is dropped along with it.
    user->eventStoryDayOpen.clear();
    user->personalStoryDayOpen.clear();
    const int eventId = fieldOf(stage, "EVENT_ID").asInt();
    const int stageId = fieldOf(stage, "STAGE").asInt();
    // Kind 2 together with these two ids is what grantStoryReward later reads to find the event
    // story's reward.
    user->storyKind = 2;
    user->eventStoryEventId = eventId;
    user->eventStageId = stageId;
    FieldMap status = user->userEventStoryStatus_get(eventId, stageId);
    // Only a status of 0 is raised, so a stage that already has another status keeps it, along
    // with its access time.
    if (fieldOf(status, "STATUS").asInt() == 0) {
      status["STATUS"] = std::to_string(kReadStatus);
      status["SYSTEM_ACCESS_TIME"] = std::to_string(engine::Clock::now());
      user->userEventStoryStatus_update(status);
    }
    // Pushed on top instead of replacing the scene, so the home screen is still there when the
    // story ends.
    Manager::pushScene(kStoryPlayerSceneId);
    return 1;
  }
  if (!user->personalStoryDayOpen.empty()) {
    showDayOpenPopup(user->personalStoryDayOpen, true);
    return 1;
  }
  return 0;
}

// Used for both kinds of story; personal decides only whether the read button goes by GIRL to the
// personal story top or by EVENT_ID to the event story top.
void Top::showDayOpenPopup(const FieldMap& stage, bool personal) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Layer* layer = popupLayer(this, kDayOpenTag);
  engine::Node* frame = ui::sprite(Manager::getPathServerImage("image/system/popup_storyopen.png"));
  frame->setPosition(w / 2, h / 2);
  layer->addChild(frame);
  const float frameWidth = frame->getContentSize().width;
  engine::Label* text = inkLabel(22, kInk, {330, 170});
  text->setLineHeight(28);
  text->setString(engine::formatText("「%s」\nが開放可能になりました！\n※必要ストーリーPt=%d",
                                     fieldOf(stage, "TITLE").asString().c_str(), fieldOf(stage, "OPEN_POINT").asInt()));
  text->setPosition(frameWidth / 2 - 150, 6);
  frame->addChild(text);
  engine::Label* count = inkLabel(19, kInk, {0, 30});
  count->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  count->setString(Manager::getCommaFormat(fieldOf(stage, "REWARD_ITEMNUM").asInt()));
  // Centres the number 60 to the right of the frame's middle, then moves number and icon apart.
  // With a frame 600 wide and a number 40 wide, c is 60 + 300 - 20 = 340, so the number goes to
  // 355 and the icon to 325. A wider number shifts both to the left.
  const float c = 60 + frameWidth / 2 - count->getContentSize().width / 2;
  count->setPosition(c + 15, 32);
  frame->addChild(count);
  engine::Node* icon = DataMaster::getInstance()->getRewadIconSprite(fieldOf(stage, "REWARD_ITEMTYPE").asInt(),
                                                                     fieldOf(stage, "REWARD_ITEMID").asInt(), -1);
  icon->setPosition(c - 15, 52);
  frame->addChild(icon);

  // Clears both notices whichever one was shown, so putting off an event story also drops a
  // personal one that was waiting behind it.
  const auto closeAndClear = [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kDayOpenTag);
    DataUser::getInstance()->personalStoryDayOpen.clear();
    DataUser::getInstance()->eventStoryDayOpen.clear();
  };
  addButton(layer, Manager::getPathServerImage("image/live/btn_after.png"), {w / 2 - 100, h / 2 - 190}, closeAndClear);
  // The stage is captured by value. For a personal story the parameter refers to DataUser's own
  // map, which closeAndClear empties before the ids are read.
  addButton(layer, Manager::getPathServerImage("image/live/btn_read.png"), {w / 2 + 100, h / 2 - 190},
            [stage, personal, closeAndClear] {
              closeAndClear();
              DataUser* user = DataUser::getInstance();
              user->jumpTargetId = fieldOf(stage, personal ? "GIRL" : "EVENT_ID").asInt();
              user->jumpTargetSubId = fieldOf(stage, "STAGE").asInt();
              Manager::gotoScene(personal ? kPersonalStoryTopId : kEventStoryTopId);
            });
}

// Shows one sale. A LIMIT_HOUR other than 0 means a limit counted from installation; 0 means a
// fixed end time taken from the END fields. TYPE chooses the picture in both cases, but by
// different rules.
void Top::showCampaignPop(const FieldMap& row) {
  Manager::playSE("se_gacha_ur", false);
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  engine::Layer* layer = popupLayer(this, kCampaignTag);
  const int type = fieldOf(row, "TYPE").asInt();
  const int limitHour = fieldOf(row, "LIMIT_HOUR").asInt();
  std::string period;
  std::string suffix;
  std::string image;
  if (limitHour != 0) {
    period = engine::formatText("インストールから%d時間限定", limitHour);
    suffix = "で";
    // Here TYPE only separates 0, the start picture, from everything else, the first-seven-days
    // picture.
    image = type != 0 ? "image/home/popup_sale_first7d.png" : "image/home/popup_sale_start.png";
  } else {
    // Hour and minute are padded to two digits and month and day are not: hour 9, minute 5 reads
    // 09:05.
    period = engine::formatText("%d年%d月%d日%02d:%02d", fieldOf(row, "END_YEAR").asInt(),
                                fieldOf(row, "END_MONTH").asInt(), fieldOf(row, "END_DAY").asInt(),
                                fieldOf(row, "END_HOUR").asInt(), fieldOf(row, "END_MINUTE").asInt());
    suffix = "まで期間限定で";
    // The order matters, as TYPE is the index: 1 gives the one-hour picture and 5 the 24-hour one.
    // The range test below sends 0, 6 or a negative type to the start picture instead of reading
    // outside the array.
    static const char* kBands[] = {"image/home/popup_sale_start.png", "image/home/popup_sale1h.png",
                                   "image/home/popup_sale3h.png",     "image/home/popup_sale6h.png",
                                   "image/home/popup_sale12h.png",    "image/home/popup_sale24h.png"};
    image = type >= 1 && type <= 5 ? kBands[type] : kBands[0];
  }
  engine::Node* frame = ui::sprite(Manager::getPathServerImage(image));
  frame->setPosition(w / 2, h / 2);
  layer->addChild(frame);
  const engine::Size size = frame->getContentSize();
  const std::string picture = Manager::getPathServerImage("image/shop/" + fieldOf(row, "IMAGE").asString() + ".png");
  // The shop picture is optional; without its file the popup appears with the texts alone.
  if (engine::FileUtils::getInstance().isFileExist(picture)) {
    engine::Node* shop = ui::sprite(picture);
    shop->setPosition(size.width / 2, size.height - 165);
    frame->addChild(shop);
  }
  engine::Label* message = inkLabel(20, Manager::hexToColor(kInkHex, 255), {size.width - 40, 200});
  message->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  message->setLineHeight(20);
  // The master text marks a line break with a dollar sign, so "A$B" is shown on two lines.
  message->setString(Manager::strReplace(fieldOf(row, "MESSAGE").asString(), "$", "\n"));
  message->setPosition(20, 46);
  frame->addChild(message);
  // The period and the words after it differ in colour, so they are two labels, and
  // setTextAlignMultiLbl then lays them out together as one line.
  engine::Label* periodLabel = inkLabel(22, Manager::hexToColor(kPinkHex, 255), {0, 40});
  periodLabel->setString(period);
  engine::Label* suffixLabel = inkLabel(22, Manager::hexToColor(kInkHex, 255), {0, 40});
  suffixLabel->setString(suffix);
  frame->addChild(periodLabel);
  frame->addChild(suffixLabel);
  Manager::setTextAlignMultiLbl({periodLabel, suffixLabel}, {157, 50}, 0);
  engine::Label* sale = inkLabel(22, Manager::hexToColor(kInkHex, 255), {size.width, 40});
  sale->setString("お得パックを販売中！");
  sale->setPosition(157, 24);
  frame->addChild(sale);

  // Closing the popup is what carries the chain on: the step is set to the login-pass notice
  // first, because check works from checkStep.
  addButton(layer, Manager::getPathServerImage("image/home/btn_back.png"), {w / 2 - 110, h / 2 - 260}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kCampaignTag);
    checkStep = kStepLoginPass;
    check();
  });
  // Going to the shop leaves the chain where it is, with no call to check.
  addButton(layer, Manager::getPathServerImage("image/home/brn_toshop.png"), {w / 2 + 110, h / 2 - 260}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    removeChildByTag(kCampaignTag);
    Manager::gotoScene(kShopSceneId);
  });
}

// Gathers the pass's name, end time and bonus for popup type 35. The status affects only
// NOTIFY_TIME: 1 gives 3, any other value gives 1.
void Top::showLoginPassNotice(int status) {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  const FieldMap slot = user->userLogData_get(kPassSlot);
  const FieldMap pass = master->getLoginPurchaseDetailByProductID(fieldOf(slot, "VALUE_3").asString());
  const int days = user->getLoginPurchaseContinueDay();
  // There may be no bonus for this number of days; the empty row then becomes a BONUS_COUNT of 0.
  const FieldMap bonus = master->getLoginPurchaseBonus(days);
  // The handler is passed as text, so the compiler will not notice if the name here and the one
  // being handled drift apart.
  showPopup({{"type", 35},
             {"title", ""},
             {"message", ""},
             {"negativeSelector", ""},
             {"negativeBtnTitle", ""},
             {"positiveBtnTitle", ""},
             {"positiveSelector", "onShowLoginPurchaseShop"},
             {"NOTIFY_TIME", status == kPassUnderFourDays ? 3 : 1},
             {"PASS_TYPE", fieldOf(pass, "ID").asInt()},
             {"PASS_NAME", fieldOf(pass, "NAME").asString()},
             {"CONTINUE_DAY", days},
             {"BONUS_COUNT", bonus.empty() ? 0 : fieldOf(bonus, "ITEM_NUM").asInt()},
             {"END_TIME", Manager::getTimeString(fieldOf(slot, "VALUE_4").asInt(), 1)}});
}

// Grants the reward of the story named by storyKind and its pair of ids, then shows it. Whoever
// starts a story has to set these three fields, as the automatic event story does, or the reward
// is looked up for an earlier one.
void Top::grantStoryReward() {
  DataUser* user = DataUser::getInstance();
  DataMaster* master = DataMaster::getInstance();
  FieldMap row;
  std::string selector;
  bool granted = false;
  // Each kind has its own receive call, master table and closing handler. An unknown kind returns
  // before anything is granted or shown.
  switch (user->storyKind) {
    case 0:
      granted = user->toReceiveStoryPresent(user->mainStoryId, user->mainStageId);
      row = master->getMainStory(user->mainStoryId, user->mainStageId);
      selector = "onCloseStoryReward";
      break;
    case 1:
      granted = user->toReceivePersonalStoryPresent(user->personalStoryId, user->personalStageId);
      row = master->getPersonalStory(user->personalStoryId, user->personalStageId);
      selector = "onClosePersonalStoryReward";
      break;
    case 2:
      granted = user->toReceiveEventStoryPresent(user->eventStoryEventId, user->eventStageId);
      row = master->getEventStory(user->eventStoryEventId, user->eventStageId);
      selector = "onCloseEventStoryReward";
      break;
    default:
      return;
  }
  // The master row only describes the reward for the popup. Whether there is one to show is
  // decided by the receive call; on false there is neither popup nor sound.
  if (!granted) return;
  showPopup({{"type", 18},
             {"rewardType", fieldOf(row, "REWARD_ITEMTYPE").asInt()},
             {"rewardId", fieldOf(row, "REWARD_ITEMID").asInt()},
             {"rewardNum", fieldOf(row, "REWARD_ITEMNUM").asInt()},
             {"positiveSelector", selector}});
  Manager::playSE(Manager::kSePositive, false);
}
