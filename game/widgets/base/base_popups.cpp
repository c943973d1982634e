// Base: the general popup, one modal message box of a fixed layout kind.
#include <array>
#include <optional>
#include <vector>

#include "core/GameConfig.h"
#include "core/HostActivity.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "widgets/base/PopupLayouts.h"

namespace {

// Turns a map of parameters into one modal message box. The number under "type" picks a row of a
// constant table, and that row decides the background, texts, counter, special drawing and
// buttons. showPopup keeps the map in popupParams and builds the box from it. A press closes the
// box first and then runs the button's action, which still reads its selector from popupParams.
// The isPopupOpen flag is shared with the shop and tutorial popups, so one that is already open
// makes showPopup return without doing anything.
constexpr const char* kStorePagePath = "/apps/zq_ios/store.html";

// The path brings its own leading slash, so the configured origin is joined to it as it stands.
void openStorePage() { HostActivity::openWithDesktop(GameConfig::get().promotion.origin() + kStorePagePath); }

constexpr int kTitleSceneId = 1;
// About half of the full 255. It changes the look alone; the button is switched off separately
// through ui::setButtonEnabled.
constexpr uint8_t kDisabledOpacity = 127;
// Drops are distances below the screen's centre, subtracted from half the height: on a screen 640
// high, 204 puts the row at y = 320 - 204 = 116.
constexpr float kLowButtonRowDrop = 204;
constexpr float kStandardBodyHeight = 150;
constexpr float kTallBodyHeight = 160;
constexpr float kShortBodyHeight = 140;

constexpr const char* kOk = "image/system/btn_ok.png";
constexpr const char* kNo = "image/system/btn_no.png";
constexpr const char* kYes = "image/system/btn_yes.png";
constexpr const char* kRetire = "image/system/btn_retire.png";
constexpr const char* kRestart = "image/system/btn_restart.png";
constexpr const char* kStop = "image/system/btn_stop.png";
constexpr const char* kRetry = "image/tutorial/btn_retry.png";
constexpr const char* kFinishPractice = "image/tutorial/btn_finpractice.png";
constexpr const char* kOk1 = "image/system/btn_ok1.png";
constexpr const char* kDisagree = "image/tutorial/btn_disagree.png";
constexpr const char* kAgree = "image/tutorial/btn_agree.png";
constexpr const char* kTerms = "image/tutorial/btn_kiyaku.png";
constexpr const char* kBack = "image/home/btn_back.png";
constexpr const char* kToShop = "image/home/brn_toshop.png";
// Must equal the pass row's index in the table: backgroundOf recognises that row by comparing its
// address with kindOf(35). Moving the row without changing this number would leave the unfilled %d
// pattern as the picture's name.
constexpr int kLoginPassKind = 35;
constexpr float kPassButtonRowDrop = 260;
constexpr float kPassButtonSpread = 120;
constexpr float kTermsButtonDrop = 100;
// A card reward's picture is taller: its button sits lower.
constexpr float kCardRewardRowDrop = 220;
constexpr int kCardRewardType = 2;
constexpr float kStoryRewardCountY = 54;
constexpr float kProfileRewardCountY = 42;
constexpr engine::Size kPresentsNoticeBox{416, 110};
constexpr engine::Vec2 kPresentsNoticePosition{0, 10};
constexpr engine::Size kPurchaseNoticeBox{456, 88};
constexpr const char* kStoryCardBackground = "image/system/popup_story_card.png";

// Says which standard texts are drawn from the params. TitleOnly leaves "message" to the special
// drawing: the continue offer lays that text out itself.
enum class Text { NoText, TitleMessage, TitleOnly, Message };
// The kinds that draw their own content on their background.
enum class Special { None, ContinueOffer, Mission, StoryReward, MemorialReward, ProfileReward, SongOpened, PresentsNotice,
                     PurchaseNotice, LoginPass };
enum class Counter { NoCounter, Jewels, PaidJewels, FriendPoints };
// What a button does after it has closed the popup.
enum class Act { Positive, Negative, GotoTitle, OpenStore, CloseMemorialStory, PositiveIfAgreed, OpenTerms };

struct Button {
  const char* image;
  Act act;
  // A button of its own above the row, centred, this far below the screen's centre.
  float ownDrop = 0;
};

// One table row. Rows are filled by position, so a field inserted between others shifts the values
// after it, and a row that names a Special has to write out the spread first.
struct Kind {
  const char* background;
  bool downloaded;
  Text text;
  Counter counter;
  // Read for the TitleMessage and Message rows alone; the others carry a value just to keep the
  // positions.
  float bodyHeight;
  bool withSound;
  // The height of the shared button row, which rowDropOf replaces for a story's card reward.
  // Buttons with an ownDrop ignore it.
  float rowDrop;
  std::vector<Button> buttons;
  float spread = popup::kButtonSpread;
  Special special = Special::None;
};

// Kinds 22, 23, 28 and 29 are numbers of other popups and have no layout here.
constexpr size_t kKindCount = 36;

// Returns the layouts, indexed by the "type" number, so a row's position is its identity:
// inserting or removing one renumbers the popups after it, and an unused number needs a
// std::nullopt to hold its place. The table is built on the first call and lives until the program
// ends, which lets other functions keep pointers into it. Row 34 has no buttons, so that box stays
// until other code calls closePopup.
const std::array<std::optional<Kind>, kKindCount>& kinds() {
  using enum Text;
  using enum Counter;
  using enum Act;
  constexpr float S = kStandardBodyHeight;
  constexpr float R = popup::kButtonRowDrop;
  constexpr float P = popup::kButtonSpread;
  static const std::array<std::optional<Kind>, kKindCount> table = {
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, true, R, {{kOk, Positive}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, true, R, {{kNo, Negative}, {kYes, Positive}}},
      Kind{"image/system/popup_1.png", false, TitleMessage, Jewels, S, true, R, {{kNo, Negative}, {kYes, Positive}}},
      Kind{"image/gacha/popup_daily.png", true, TitleMessage, PaidJewels, S, true, R, {{kNo, Negative}, {kYes, Positive}}},
      Kind{"image/gacha/popup_gacha2.png", true, TitleMessage, FriendPoints, S, true, R,
           {{kNo, Negative}, {kYes, Positive}}},
      Kind{"image/gacha/popup_gacha2.png", true, TitleMessage, FriendPoints, S, true, R, {{kOk, Positive}}},
      Kind{"image/system/popup_nomusic.png", false, NoText, NoCounter, S, true, R, {{kOk, Positive}}},
      Kind{"image/another/popup_nonamechange.png", false, NoText, NoCounter, S, true, R, {{kOk, Positive}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, false, R, {{kRetire, Negative}, {kRestart, Positive}}},
      Kind{"image/live/popup_alert.png", false, NoText, NoCounter, S, false, R, {{kRestart, Positive}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, false, R, {{kRestart, Positive}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, false, R, {{kStop, Negative}, {kRestart, Positive}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, false, R,
           {{kRetry, Negative}, {kFinishPractice, Positive}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, true, R,
           {{kRetry, Negative}, {kFinishPractice, Positive}}},
      Kind{"image/system/popup_2.png", false, TitleOnly, Jewels, kTallBodyHeight, false, R,
           {{kRetire, Negative}, {kYes, Positive}}, popup::kButtonSpread, Special::ContinueOffer},
      Kind{"image/system/popup_2.png", false, TitleMessage, Jewels, kTallBodyHeight, false, R, {{kYes, Positive}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, false, R, {{kNo, Negative}, {kYes, Positive}}},
      Kind{"image/live/popup_mission.png", false, NoText, NoCounter, S, true, R, {{kOk, Positive}}, P,
           Special::Mission},
      Kind{"image/system/popup_readafter.png", false, NoText, NoCounter, S, true, R, {{kOk, Positive}}, P,
           Special::StoryReward},
      Kind{"image/system/popup_readafter.png", false, NoText, NoCounter, S, true, R, {{kOk, CloseMemorialStory}}, P,
           Special::MemorialReward},
      Kind{"image/story/profile/popup_open.png", true, NoText, NoCounter, S, true, R, {{kOk, Positive}}, P,
           Special::ProfileReward},
      Kind{"image/live/popup_musicopen.png", false, NoText, NoCounter, S, true, R, {{kOk, Positive}}, P,
           Special::SongOpened},
      std::nullopt,
      std::nullopt,
      Kind{"image/present/popup_get.png", false, NoText, NoCounter, S, true, R, {{kOk1, Positive}}, P,
           Special::PresentsNotice},
      Kind{"image/shop/frame_finish.png", false, NoText, NoCounter, S, true, R, {{kOk1, Positive}}, P,
           Special::PurchaseNotice},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, true, R, {{kOk, GotoTitle}}},
      Kind{"image/system/popup_4.png", false, TitleMessage, NoCounter, S, true, R, {{kOk, OpenStore}}},
      std::nullopt,
      std::nullopt,
      Kind{"image/tutorial/popup_tutorial1.png", false, NoText, NoCounter, S, true, kLowButtonRowDrop,
           {{kTerms, OpenTerms, kTermsButtonDrop}, {kDisagree, Negative}, {kAgree, PositiveIfAgreed}}},
      Kind{"image/tutorial/popup_tutorial2.png", false, NoText, NoCounter, S, true, kLowButtonRowDrop, {{kOk, Positive}}},
      Kind{"image/system/popup_recover.png", false, NoText, NoCounter, S, true, kLowButtonRowDrop,
           {{kNo, Negative}, {kYes, Positive}}},
      Kind{"image/event/popup_event_wait.png", true, Message, NoCounter, kShortBodyHeight, true, R, {{kOk, Positive}}},
      Kind{"image/migration/popup_send5.png", false, NoText, NoCounter, S, false, R, {}},
      Kind{"image/home/popup_pass%d_%d.png", false, NoText, NoCounter, S, true, kPassButtonRowDrop,
           {{kBack, Negative}, {kToShop, Positive}}, kPassButtonSpread, Special::LoginPass},
  };
  return table;
}

// Gives null both for a number outside the table, such as -1 or 36, and for an empty place, such
// as 22. The negative test has to come before the cast to size_t, which would turn -1 into a huge
// index.
const Kind* kindOf(int type) {
  if (type < 0 || type >= static_cast<int>(kinds().size()) || !kinds()[static_cast<size_t>(type)]) {
    return nullptr;
  }
  // Points into the static table: the caller doesn't own it, and it stays valid after the popup is
  // gone.
  return &*kinds()[static_cast<size_t>(type)];
}

// Formats the balance at the moment the box is built; it isn't refreshed while the box is open.
// With userFreeCandy 30 and userCandy 120, Jewels gives 150個 and PaidJewels 120個, while friend
// points are shown as a bare number.
std::string counterText(Counter counter) {
  const DataUser* user = DataUser::getInstance();
  switch (counter) {
    case Counter::Jewels:
      return std::to_string(user->userFreeCandy + user->userCandy) + "個";
    case Counter::PaidJewels:
      return std::to_string(user->userCandy) + "個";
    case Counter::FriendPoints:
      return std::to_string(user->userFriendPoint);
    case Counter::NoCounter:
      break;
  }
  return "";
}

int kindIndexOf(const FieldMap& params) { return fieldOf(params, "type").asInt(); }

bool isCardReward(const FieldMap& params) { return fieldOf(params, "rewardType").asInt() == kCardRewardType; }

std::string backgroundOf(const Kind& kind, const FieldMap& params) {
  if (kind.downloaded) {
    return Manager::getPathServerImage(kind.background);
  }
  // The downloaded copy first here too: the pictures come with the first download.
  if (kind.special == Special::StoryReward && isCardReward(params)) {
    return Manager::getPathServerImage(kStoryCardBackground);
  }
  // Compares addresses, not contents, so the Kind must be the table's own row and not a copy. The
  // name is put together from two params: PASS_TYPE 2 and NOTIFY_TIME 1 give popup_pass2_1.png.
  if (&kind == kindOf(kLoginPassKind)) {
    return Manager::getPathServerImage("image/home/popup_pass" + fieldOf(params, "PASS_TYPE").asString() + "_" +
                                       fieldOf(params, "NOTIFY_TIME").asString() + ".png");
  }
  return Manager::getPathServerImage(kind.background);
}

// Tests the special kind as well as the reward type, so a memorial reward keeps its row's drop
// even when its rewardType is 2.
float rowDropOf(const Kind& kind, const FieldMap& params) {
  return kind.special == Special::StoryReward && isCardReward(params) ? kCardRewardRowDrop : kind.rowDrop;
}

// Adds the content that the standard heading and body don't cover. Several cases read "message"
// themselves, so their rows must not also ask for a body, or the same text would be drawn twice.
void drawSpecialKind(Special special, engine::Node* background, const FieldMap& params) {
  switch (special) {
    case Special::ContinueOffer:
      popuplayout::drawContinueOffer(background, fieldOf(params, "message").asString());
      break;
    case Special::Mission:
      popuplayout::drawMission(background, params);
      break;
    case Special::StoryReward:
      // The same test also chooses the background and the button drop, so picture, content and
      // buttons change together.
      if (isCardReward(params)) {
        popuplayout::drawCardReward(background, fieldOf(params, "rewardId").asInt());
      } else {
        popuplayout::drawReward(background, params, kStoryRewardCountY, true);
      }
      break;
    case Special::MemorialReward:
      popuplayout::drawReward(background, params, kStoryRewardCountY, true);
      break;
    case Special::ProfileReward:
      popuplayout::drawReward(background, params, kProfileRewardCountY, false);
      break;
    case Special::SongOpened:
      popuplayout::drawSongOpened(background, params);
      break;
    case Special::PresentsNotice:
      popuplayout::drawNotice(background, fieldOf(params, "message").asString(), kPresentsNoticeBox,
                              kPresentsNoticePosition);
      break;
    case Special::PurchaseNotice:
      popuplayout::drawNotice(background, fieldOf(params, "message").asString(), kPurchaseNoticeBox, engine::Vec2());
      break;
    case Special::LoginPass:
      popuplayout::drawLoginPass(background, params);
      break;
    case Special::None:
      break;
  }
}

}  // namespace

void Base::showPopup(FieldMap params) {
  // A request made while a popup is open is dropped, not queued, and the params of the open one
  // stay untouched.
  if (isPopupOpen) {
    return;
  }
  const int type = kindIndexOf(params);
  // Looked up before any state changes, so a refused type leaves popupParams and the flag as they
  // were.
  const Kind* kind = kindOf(type);
  // A kind without a layout has no button: it would dim the screen for good.
  if (!kind) {
    engine::logWarning("popup type %d has no layout", type);
    return;
  }
  isPopupOpen = true;
  // Has to outlive the box: the button actions read their selectors from it after closing, and
  // checkAfterDownloadTask reads its saved_ fields. From here on params is moved from, so the
  // build below takes the member.
  popupParams = std::move(params);
  const popup::Frame frame = popup::open(this, overlay::kPopupTag);
  buildPopupKind(frame.content, popupParams);
  popup::scaleIn(frame.content);
}

// Leaves popupParams in place on purpose of order: onPopupButton runs after this and still needs
// the selectors.
void Base::closePopup() {
  removeChildByTag(overlay::kPopupTag);
  isPopupOpen = false;
}

// Fills the box from back to front. Texts, special content and counter hang on the background and
// use its coordinates; the buttons hang on content, beside the background, and are placed in
// screen coordinates. Since both are under content, scaleIn grows them as one.
void Base::buildPopupKind(engine::Node* content, const FieldMap& params) {
  // Dereferenced without a test because showPopup has already refused types without a layout. A
  // new caller has to make the same check first.
  const Kind& kind = *kindOf(kindIndexOf(params));
  engine::Node* background = ui::sprite(backgroundOf(kind, params));
  background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  content->addChild(background);
  if (kind.text == Text::TitleMessage || kind.text == Text::TitleOnly) {
    ui::addPopupHeading(background, fieldOf(params, "title").asString());
  }
  if (kind.text == Text::TitleMessage || kind.text == Text::Message) {
    ui::addPopupBody(background, fieldOf(params, "message").asString(), kind.bodyHeight);
  }
  drawSpecialKind(kind.special, background, params);
  if (kind.counter != Counter::NoCounter) {
    ui::addPopupCounter(background, counterText(kind.counter));
  }
  addPopupButtons(content, params);
}

// Goes through the buttons twice, because a row position depends on how many buttons share the
// row. Kind 30 has three buttons: the terms button stands alone 100 below the centre, so the row
// counts two, with disagree at index 0 and agree at index 1, both 204 below.
void Base::addPopupButtons(engine::Node* content, const FieldMap& params) {
  const Kind& kind = *kindOf(kindIndexOf(params));
  const bool agreed = fieldOf(params, "isAgreed").asBool();
  std::vector<const Button*> row;
  for (const Button& button : kind.buttons) {
    if (button.ownDrop == 0) row.push_back(&button);
  }
  const float y = visibleSize.height / 2 - rowDropOf(kind, params);
  int index = 0;
  for (const Button& button : kind.buttons) {
    const Act act = button.act;
    const bool withSound = kind.withSound;
    // The index advances only in the row branch, so a button with its own drop takes no place in
    // the row and leaves no gap there.
    const engine::Vec2 position =
        button.ownDrop != 0 ? engine::Vec2(visibleSize.width / 2, visibleSize.height / 2 - button.ownDrop)
                            : popup::rowPosition(visibleSize, index++, static_cast<int>(row.size()), y, kind.spread);
    // Captures the action and the sound flag by value, as the press comes long after this loop has
    // ended.
    engine::Node* node = popup::addButton(content, button.image, position, [this, act, withSound] {
      if (withSound) {
        // Just Negative gets the negative sound; opening the terms or going to the title counts as
        // positive.
        Manager::playSE(act == Act::Negative ? Manager::kSeNegative : Manager::kSePositive, false);
      }
      // Closing comes before the action so that isPopupOpen is already false when a handler asks
      // for the next popup; in the other order showPopup would drop that request.
      closePopup();
      // Act is local to this source file, so it passes through the member function as an int and
      // is cast back there.
      onPopupButton(static_cast<int>(act));
    });
    // The agreement is read once, while the box is built. A later change of isAgreed shows only
    // after the popup is closed and opened again with new params.
    if (act == Act::PositiveIfAgreed && !agreed) {
      node->setOpacity(kDisabledOpacity);
      ui::setButtonEnabled(node, false);
    }
  }
}

// Runs with the box already removed, so it may use popupParams but none of the popup's nodes.
void Base::onPopupButton(int action) {
  switch (static_cast<Act>(action)) {
    case Act::Positive:
    // Needs no second look at isAgreed: without agreement the button was disabled when it was
    // built.
    case Act::PositiveIfAgreed:
      eventFromView(fieldOf(popupParams, "positiveSelector").asString(), nullptr);
      break;
    case Act::Negative:
      eventFromView(fieldOf(popupParams, "negativeSelector").asString(), nullptr);
      break;
    case Act::GotoTitle:
      Manager::gotoScene(kTitleSceneId);
      break;
    case Act::OpenStore:
      openStorePage();
      break;
    case Act::CloseMemorialStory:
      closeMemorialStory();
      break;
    case Act::OpenTerms:
      showAgreementPopup();
      break;
  }
}
