/*
 * Opens message popups on a recording screen and checks their labels, their buttons and the events
 * that a tap sends back. Each test takes a parameter map from popupOf(), changes the entries it
 * cares about and hands it to showPopup(), where the type entry picks the layout. Tests that press
 * a popup button call settle() between opening and tapping. A tap closes the popup first and then
 * reports the chosen selector, which the screen adds to its events list. As a second popup is
 * ignored while one is open, loops over several kinds close each popup before the next.
 */
#include <gtest/gtest.h>

#include "support/ScreenFixture.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "framework/OverlayTags.h"

namespace {

// The button positions are offsets from the layout's centre (568, 320), with y growing upwards:
// left is (468, 150), right (668, 150) and the single button (568, 150).
constexpr engine::Vec2 kLeftButton{568 - 100, 320 - 170};
constexpr engine::Vec2 kRightButton{568 + 100, 320 - 170};
constexpr engine::Vec2 kOneButton{568, 320 - 170};
// Lies clear of the buttons, high on the left, where only the popup's own touch blocking can stop
// a tap.
constexpr engine::Vec2 kUnderPopup{100, 600};

// Fills in both selectors whatever the type, so a one-button layout that picked the wrong one
// would show up as "onNo". The map is returned by value, and a test may change its copy freely.
FieldMap popupOf(int type) {
  return {{"type", type},
          {"title", "題"},
          {"message", "本文"},
          {"positiveSelector", "onYes"},
          {"negativeSelector", "onNo"},
          {"positiveBtnTitle", "はい"}};
}

// Gives the texts in the order in which the search meets the labels. Tests compare whole lists, so
// adding or reordering a label in a layout changes their result.
std::vector<std::string> textsUnder(engine::Node* root) {
  std::vector<std::string> out;
  for (engine::Node* node : engine::findNodes(root, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n); })) {
    out.push_back(static_cast<engine::Label*>(node)->getString());
  }
  return out;
}

// Counts by the shared button tag, so a layout's button is seen here only if it carries that tag.
int buttonCount(engine::Node* popup) {
  return static_cast<int>(
      engine::findNodes(popup, [](engine::Node* n) { return n->getTag() == overlay::kPopupButtonTag; }).size());
}

class Popup : public ScreenFixture {
 protected:
  void SetUp() override { screen = runRecordingScreen(); }
  RecordingScreen* screen = nullptr;
};

}  // namespace

TEST_F(Popup, each_kind_sends_its_selectors_from_its_buttons) {
  struct Case {
    int type;
    int buttons;
    engine::Vec2 tap;
    const char* event;
  };
  // In two-button kinds the left button is the negative one and the right the positive; a single
  // button is positive. Kinds 31 and 32 set their row lower, at y 116, and 35 has its right button
  // at (688, 60).
  const Case cases[] = {
      {0, 1, kOneButton, "onYes"},   {1, 2, kLeftButton, "onNo"},   {1, 2, kRightButton, "onYes"},
      {2, 2, kRightButton, "onYes"}, {5, 1, kOneButton, "onYes"},   {8, 2, kLeftButton, "onNo"},
      {10, 1, kOneButton, "onYes"},  {12, 2, kRightButton, "onYes"}, {16, 2, kLeftButton, "onNo"},
      {24, 1, kOneButton, "onYes"},  {31, 1, {568, 320 - 204}, "onYes"}, {32, 2, {468, 320 - 204}, "onNo"},
      {33, 1, kOneButton, "onYes"},  {35, 2, {568 + 120, 320 - 260}, "onYes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The screen is shared by all rounds, so the list is emptied to let the comparison below prove
    // exactly one event per tap.
    screen->events.clear();
    screen->showPopup(popupOf(c.type));
    settle();
    engine::Node* popup = screen->getChildByTag(overlay::kPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), overlay::kPopupZ);
    EXPECT_EQ(buttonCount(popup), c.buttons);
    backend.tap(c.tap);
    EXPECT_EQ(screen->events, std::vector<std::string>{c.event});
    EXPECT_EQ(screen->getChildByTag(overlay::kPopupTag), nullptr);
    EXPECT_FALSE(screen->isPopupOpen);
  }
}

TEST_F(Popup, texts_and_counters_come_from_the_map_and_the_user) {
  DataUser* user = DataUser::getInstance();
  user->userCandy = 30;
  user->userFreeCandy = 12;
  user->userFriendPoint = 800;
  // Kind 2 adds both candy counters, 30 + 12 = 42, while kind 3 shows userCandy alone. Kind 4
  // gives the friend points without a unit, 6 has no labels at all and 33 leaves out the title.
  const std::pair<int, std::vector<std::string>> cases[] = {
      {0, {"題", "本文"}},
      {2, {"題", "本文", "42個"}},
      {3, {"題", "本文", "30個"}},
      {4, {"題", "本文", "800"}},
      {6, {}},
      {33, {"本文"}},
  };
  for (const auto& [type, texts] : cases) {
    SCOPED_TRACE(type);
    screen->showPopup(popupOf(type));
    EXPECT_EQ(textsUnder(screen->getChildByTag(overlay::kPopupTag)), texts);
    // Without this the next showPopup would be ignored and the old texts read again.
    screen->closePopup();
  }
}

TEST_F(Popup, a_second_popup_is_ignored_and_the_first_keeps_its_selectors) {
  screen->showPopup(popupOf(0));
  FieldMap second = popupOf(0);
  second["positiveSelector"] = "onSecond";
  screen->showPopup(second);
  settle();
  EXPECT_EQ(engine::findNodes(screen, [](engine::Node* n) { return n->getTag() == overlay::kPopupTag; }).size(), 1u);
  // The selectors are read from popupParams when a button is pressed, so an ignored popup must not
  // overwrite them either.
  EXPECT_EQ(fieldOf(screen->popupParams, "positiveSelector").asString(), "onYes");
  backend.tap(kOneButton);
  EXPECT_EQ(screen->events, std::vector<std::string>{"onYes"});
}

TEST_F(Popup, the_event_comes_after_the_close_so_a_handler_can_open_the_next_popup) {
  // Opens a popup from inside the event of the one before. If the event came before the close, the
  // new popup would be refused as a second one, or be removed by the close that follows.
  screen->onEvent = [this](const std::string& name) {
    if (name == "onYes") {
      FieldMap next = popupOf(0);
      next["positiveSelector"] = "onNext";
      screen->showPopup(next);
    }
  };
  screen->showPopup(popupOf(0));
  settle();
  backend.tap(kOneButton);
  ASSERT_TRUE(screen->isPopupOpen);
  settle();
  backend.tap(kOneButton);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(screen->events, (std::vector<std::string>{"onYes", "onNext"}));
}

TEST_F(Popup, an_empty_selector_still_closes_the_popup) {
  FieldMap params = popupOf(1);
  params["negativeSelector"] = "";
  screen->showPopup(params);
  settle();
  backend.tap(kLeftButton);
  EXPECT_FALSE(screen->isPopupOpen);
  // Closing does not hang on the selector, and the event is still passed on, so the list has one
  // entry and not none.
  EXPECT_EQ(screen->events, std::vector<std::string>{""});
}

TEST_F(Popup, touches_outside_the_buttons_never_reach_the_screen_below) {
  int below = 0;
  // The listener belongs to a layer that covers the whole layout and claims each touch it gets, so
  // it counts whatever the popup lets through.
  auto listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
    ++below;
    return true;
  };
  engine::Node* target = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 1136, 640);
  screen->addChild(target, 1);
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, target);
  // Shows first that the listener works at this very point; otherwise an unchanged count later
  // would prove nothing.
  backend.tap(kUnderPopup);
  EXPECT_EQ(below, 1);
  screen->showPopup(popupOf(0));
  settle();
  backend.tap(kUnderPopup);
  backend.tap(kOneButton);
  // Still 1 after a tap beside the buttons and another on a button: the popup keeps both from the
  // layer below.
  EXPECT_EQ(below, 1);
  EXPECT_EQ(screen->events, std::vector<std::string>{"onYes"});
}

TEST_F(Popup, kinds_without_a_layout_never_dim_the_screen_for_good) {
  // For these types showPopup must back out completely. Were isPopupOpen left set, every later
  // popup would be refused as a second one.
  for (const int type : {22, 23, 28, 29, 36, -1}) {
    SCOPED_TRACE(type);
    screen->showPopup(popupOf(type));
    EXPECT_FALSE(screen->isPopupOpen);
    EXPECT_EQ(screen->getChildByTag(overlay::kPopupTag), nullptr);
  }
  screen->showPopup(popupOf(0));
  EXPECT_TRUE(screen->isPopupOpen) << "a refused kind leaves the next popup free to open";
}

TEST_F(Popup, the_transfer_notice_stays_until_closed) {
  screen->showPopup(popupOf(34));
  settle();
  // With no button to press, this kind goes away only through closePopup(), and a further call on
  // a closed popup has to be harmless.
  EXPECT_EQ(buttonCount(screen->getChildByTag(overlay::kPopupTag)), 0);
  screen->closePopup();
  EXPECT_FALSE(screen->isPopupOpen);
  screen->closePopup();
  EXPECT_FALSE(screen->isPopupOpen);
}

TEST_F(Popup, the_terms_choice_agrees_only_once_the_terms_were_read) {
  // The terms button stands alone above the row of disagree and agree.
  const engine::Vec2 terms{568, 320 - 100};
  const engine::Vec2 agree{568 + 100, 320 - 204};
  FieldMap params = popupOf(30);
  screen->showPopup(params);
  settle();
  // The map has no isAgreed entry yet, so agree neither sends an event nor closes the popup.
  backend.tap(agree);
  EXPECT_TRUE(screen->events.empty());
  EXPECT_TRUE(screen->isPopupOpen);
  backend.tap(terms);
  // The choice closes itself before the terms appear, so it has to be shown again afterwards.
  EXPECT_FALSE(screen->isPopupOpen);
  EXPECT_NE(screen->getChildByTag(overlay::kAgreementTag), nullptr) << "the terms button opens the terms";
  screen->closeAgreementPopup();
  // The popup learns that the terms were read from this entry alone, so whoever reopens it has to
  // pass the flag in.
  params["isAgreed"] = true;
  screen->showPopup(params);
  settle();
  backend.tap(agree);
  EXPECT_EQ(screen->events, std::vector<std::string>{"onYes"});
}

TEST_F(Popup, the_maintenance_notice_goes_to_the_title) {
  screen->showPopup(popupOf(26));
  settle();
  backend.tap(kOneButton);
  // This button does not use positiveSelector: it changes the scene itself, and the screen gets no
  // event.
  EXPECT_TRUE(screen->events.empty());
  EXPECT_EQ(DataUser::getInstance()->currentSceneId, 1);
}

TEST_F(Popup, the_live_popups_play_no_button_sound) {
  for (const int type : {0, 1, 8, 12, 13, 16}) {
    SCOPED_TRACE(type);
    // The list of played sounds keeps growing over the rounds, so each one measures its own
    // increase.
    const size_t before = played("sound/se/").size();
    screen->showPopup(popupOf(type));
    settle();
    // Type 0 has a single button, the positive one. The other types are tapped on the left and so
    // give the negative sound, if they sound at all.
    backend.tap(type == 0 ? kOneButton : kLeftButton);
    const bool silent = type == 8 || type == 12 || type == 16;
    EXPECT_EQ(played("sound/se/").size() - before, silent ? 0u : 1u);
  }
  EXPECT_EQ(played("sound/se/").front(), "se_btn_positive.mp3");
  // The last sound is that of type 13, since type 16 after it is silent.
  EXPECT_EQ(played("sound/se/").back(), "se_btn_negative.mp3");
}

namespace {

// The letters of a label that are drawn.
std::u32string shownLetters(engine::Label* label) {
  std::u32string shown;
  // Converted to UTF-32 so that index i in the text is letter i of the label; in UTF-8 each
  // Japanese character takes three bytes and the two would drift apart.
  const std::u32string text = engine::utf8ToUtf32(label->getString());
  for (int i = 0; i < label->getStringLength(); ++i) {
    engine::Sprite* letter = label->getLetter(i);
    // A letter may be null as well as hidden, and in either case it is not counted as drawn.
    if (letter && letter->isVisible()) shown += text[static_cast<size_t>(i)];
  }
  return shown;
}

// Like textsUnder, but returns the labels themselves for tests that need colour, position or
// children.
std::vector<engine::Label*> labelsUnder(engine::Node* root) {
  std::vector<engine::Label*> out;
  for (engine::Node* node : engine::findNodes(root, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n); })) {
    out.push_back(static_cast<engine::Label*>(node));
  }
  return out;
}

}  // namespace

TEST_F(Popup, the_continue_offer_shows_its_price_in_red) {
  struct Case {
    std::string message;
    std::u32string red;
  };
  // The red part is two characters wide in both long messages, starting at index 25: 17
  // characters, a line break and 7 more. For a one-digit price it takes in the counter, "5個"; for
  // 10 it is the digits alone. The short text has no price and so no red.
  for (const Case& c : {Case{"LIFEが0になってしまいました。\nコアジュエルを5個使用して\nLIFE全快で再開しますか？", U"5個"},
                        Case{"LIFEが0になってしまいました。\nコアジュエルを10個使用して\nLIFE全快で再開しますか？", U"10"},
                        Case{"短い文", U""}}) {
    FieldMap params = popupOf(14);
    params["message"] = c.message;
    screen->showPopup(params);
    std::vector<engine::Label*> copies;
    for (engine::Label* label : labelsUnder(screen->getChildByTag(overlay::kPopupTag))) {
      // The message is drawn by two labels with the same text, each hiding the letters that the
      // other shows.
      if (label->getString() == c.message) copies.push_back(label);
    }
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1]->getTextColor(), (engine::Color4B{234, 0, 0, 255}));
    EXPECT_EQ(shownLetters(copies[1]), c.red);
    // Together the two copies must show each character once, line breaks included, so no letter is
    // missing or drawn twice.
    EXPECT_EQ(shownLetters(copies[0]).size() + c.red.size(), engine::utf8ToUtf32(c.message).size());
    screen->closePopup();
  }
}

TEST_F(Popup, the_mission_line_is_centred_with_or_without_its_suffix) {
  for (const char* suffix : {"以上", ""}) {
    FieldMap params = popupOf(17);
    params["misstionTitle"] = "SCORE";
    params["clearDetail"] = 300000;
    params["missionSuffix"] = suffix;
    params["rewardId"] = 1;
    params["rewardNum"] = 1000;
    screen->showPopup(params);
    engine::Label* line = nullptr;
    for (engine::Label* label : labelsUnder(screen->getChildByTag(overlay::kPopupTag))) {
      if (label->getString() == "SCORE") line = label;
    }
    ASSERT_NE(line, nullptr);
    // The number and the suffix are labels hung on the title label, so the line's full width is
    // the title's plus that of its label children.
    float width = 0;
    for (engine::Node* child : line->getChildren()) {
      if (auto* part = dynamic_cast<engine::Label*>(child)) width += part->getContentSize().width;
    }
    width += line->getContentSize().width;
    EXPECT_FLOAT_EQ(line->getPositionX() + width / 2, 188) << suffix;
    const std::vector<std::string> texts = textsUnder(screen->getChildByTag(overlay::kPopupTag));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1,000"), 1) << "the reward's count";
    screen->closePopup();
  }
}

TEST_F(Popup, a_card_reward_shows_the_card_without_a_count_and_its_button_lower) {
  FieldMap params = popupOf(18);
  params["rewardType"] = 2;
  params["rewardId"] = 3;
  params["rewardNum"] = 1;
  screen->showPopup(params);
  engine::Node* popup = screen->getChildByTag(overlay::kPopupTag);
  const auto buttons = engine::findNodes(popup, [](engine::Node* n) { return n->getTag() == overlay::kPopupButtonTag; });
  ASSERT_EQ(buttons.size(), 1u);
  // A card pushes the button down to y 100; other rewards leave it at 150, as the second half
  // checks.
  EXPECT_EQ(buttons[0]->getPosition(), engine::Vec2(568, 320 - 220));
  EXPECT_TRUE(textsUnder(popup).empty()) << "no count";
  screen->closePopup();
  params["rewardType"] = 0;
  params["rewardNum"] = 1234;
  screen->showPopup(params);
  // Fetched again because the earlier pointer belongs to the popup just closed.
  popup = screen->getChildByTag(overlay::kPopupTag);
  EXPECT_EQ(textsUnder(popup), std::vector<std::string>{"1,234"});
  const auto others = engine::findNodes(popup, [](engine::Node* n) { return n->getTag() == overlay::kPopupButtonTag; });
  EXPECT_EQ(others[0]->getPosition(), engine::Vec2(568, 320 - 170));
}

TEST_F(Popup, the_login_pass_notice_fills_its_lines_and_numbers) {
  FieldMap params = popupOf(35);
  params["PASS_TYPE"] = 2;
  params["NOTIFY_TIME"] = 3;
  params["PASS_NAME"] = "プレミアムPass";
  params["END_TIME"] = "2026年4月1日";
  params["BONUS_COUNT"] = 0;
  params["CONTINUE_DAY"] = 12;
  screen->showPopup(params);
  const std::vector<std::string> texts = textsUnder(screen->getChildByTag(overlay::kPopupTag));
  // The sentence is put together from separate labels, so each piece is looked up on its own. A
  // bonus of 0 still shows as "+0".
  for (const char* text : {"プレミアムPass", "は", "2026年4月1日", "で終了となります", "Passの継続購入が可能です。", "+0", "12"}) {
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
  }
  settle();
  backend.tap({568 + 120, 320 - 260});
  EXPECT_EQ(screen->events, std::vector<std::string>{"onYes"});
}
