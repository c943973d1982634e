/*
 * Tests the connection error alert of a screen: its texts, its OK button and the request it
 * repeats. A test opens the alert with a target and a member function, lets the screen settle,
 * taps OK through the backend and then counts how often the request was sent. Only one alert is
 * open at a time, and the flag isAlertOpen and the node under the alert tag are checked as its
 * state.
 */
#include <gtest/gtest.h>

#include "support/ScreenFixture.h"
#include "engine/Label.h"
#include "engine/NodeQuery.h"
#include "framework/OverlayTags.h"

namespace {

constexpr engine::Vec2 kOkButton{568, 320 - 170};

class Request : public engine::Ref {
 public:
  void send() {
    ++sent;
    if (failAgain) {
      // Cleared before the new alert is shown, so the next retry succeeds and the chain ends after
      // two sends.
      failAgain = false;
      // The cast turns a member pointer of Request into one of its base class, so it may only be
      // called on an object that really is a Request.
      Base::getRunningBase()->showAlertPopup(this, static_cast<Base::RetryMethod>(&Request::send), 28);
    }
  }
  int sent = 0;
  bool failAgain = false;
};

// The filter admits labels only, which is why the static_cast in the loop needs no check of its
// own.
std::vector<std::string> textsUnder(engine::Node* root) {
  std::vector<std::string> out;
  for (engine::Node* node : engine::findNodes(root, [](engine::Node* n) { return dynamic_cast<engine::Label*>(n); })) {
    out.push_back(static_cast<engine::Label*>(node)->getString());
  }
  return out;
}

class Alert : public ScreenFixture {
 protected:
  void SetUp() override { screen = runRecordingScreen(); }
  RecordingScreen* screen = nullptr;
  // The reference keeps the autoreleased request alive while frames run between opening the alert
  // and the tap.
  engine::RefPtr<Request> request{engine::makeAutoreleased<Request>()};
  Base::RetryMethod retry = static_cast<Base::RetryMethod>(&Request::send);
};

}  // namespace

TEST_F(Alert, ok_closes_the_alert_and_then_repeats_the_request) {
  screen->showAlertPopup(request.get(), retry, 28);
  settle();
  EXPECT_EQ(textsUnder(screen->getChildByTag(overlay::kAlertTag)),
            (std::vector<std::string>{"通信エラー", "電波の良いところで、\n再試行して下さい。"}));
  backend.tap(kOkButton);
  EXPECT_EQ(request->sent, 1);
  EXPECT_FALSE(screen->isAlertOpen);
  EXPECT_EQ(screen->getChildByTag(overlay::kAlertTag), nullptr);
  EXPECT_TRUE(screen->events.empty()) << "the alert sends no event";
}

TEST_F(Alert, a_second_failure_while_open_keeps_the_first_retry) {
  engine::RefPtr<Request> other(engine::makeAutoreleased<Request>());
  screen->showAlertPopup(request.get(), retry, 28);
  // The whole second call is dropped, target and detail included, so one tap sends only the first
  // request.
  screen->showAlertPopup(other.get(), retry, 29, "NG");
  settle();
  backend.tap(kOkButton);
  EXPECT_EQ(request->sent, 1);
  EXPECT_EQ(other->sent, 0);
}

TEST_F(Alert, a_retry_that_fails_again_shows_a_new_alert) {
  request->failAgain = true;
  screen->showAlertPopup(request.get(), retry, 28);
  settle();
  // The alert must be closed before the retry runs. Were it still open, the alert raised inside
  // send() would be ignored as a second one.
  backend.tap(kOkButton);
  EXPECT_TRUE(screen->isAlertOpen);
  settle();
  backend.tap(kOkButton);
  EXPECT_EQ(request->sent, 2);
  EXPECT_FALSE(screen->isAlertOpen);
}

TEST_F(Alert, a_refused_answer_shows_its_status_on_a_third_line) {
  // An empty detail still adds a third line, "()"; only leaving the argument out gives the default
  // text.
  const std::pair<std::string, std::string> cases[] = {{"NG_MAINTE", "(NG_MAINTE)"}, {"", "()"}};
  for (const auto& [detail, shown] : cases) {
    screen->showAlertPopup(request.get(), retry, 29, detail);
    EXPECT_EQ(textsUnder(screen->getChildByTag(overlay::kAlertTag)).back(),
              "電波の良いところで、\n再試行して下さい。\n" + shown);
    // Without closing, the next case would be ignored and the old text read again.
    screen->closeAlertPopup();
  }
  screen->showAlertPopup(request.get(), retry, 29);
  EXPECT_EQ(textsUnder(screen->getChildByTag(overlay::kAlertTag)).back(),
            "電波の良いところで、\n再試行して下さい。\n(エラー)");
}

// A missing target and a missing method are tried separately, as either one alone must leave OK
// with nothing to call.
TEST_F(Alert, without_a_retry_ok_only_closes) {
  screen->showAlertPopup(nullptr, retry, 28);
  settle();
  backend.tap(kOkButton);
  EXPECT_FALSE(screen->isAlertOpen);
  screen->showAlertPopup(request.get(), nullptr, 28);
  settle();
  backend.tap(kOkButton);
  EXPECT_FALSE(screen->isAlertOpen);
  EXPECT_EQ(request->sent, 0);
}

// A kind other than the 28 and 29 used elsewhere must still close and retry.
TEST_F(Alert, any_kind_can_be_closed_from_its_button) {
  screen->showAlertPopup(request.get(), retry, 5);
  settle();
  backend.tap(kOkButton);
  EXPECT_FALSE(screen->isAlertOpen);
  EXPECT_EQ(request->sent, 1);
}

TEST_F(Alert, an_alert_and_a_general_popup_stand_together) {
  screen->showPopup({{"type", 0}, {"positiveSelector", "onOk"}});
  screen->showAlertPopup(request.get(), retry, 28);
  EXPECT_TRUE(screen->isPopupOpen);
  EXPECT_TRUE(screen->isAlertOpen);
  settle();
  backend.tap(kOkButton);
  EXPECT_EQ(request->sent, 1) << "the alert, added later, lies on top";
  EXPECT_TRUE(screen->isPopupOpen);
}
