/*
 * Feeds synthetic SDL events to the backend and checks what reaches the engine: touches, edit box
 * text and changes between front and background. Pushed events wait in SDL's queue until
 * stepFrame() handles them, so each test pushes first, steps, and only then looks at the results.
 * Several events pushed before one step are handled in that step in the order they were pushed.
 * Touch positions and times are gathered by a listener that open() installs, so open() comes first
 * in every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "engine/Clock.h"
#include "engine/EditBox.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A window twice the design size, or wider than it (borders left and right).
class SdlInput : public EngineFixture {
 protected:
  void open(Size frame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{true, frame, "test"});
    ASSERT_TRUE(sdl->isOpen());
    auto listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; the end of a touch is reported only to a listener that
    // claimed its beginning.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
      began.push_back(touch->getLocation());
      stamps.push_back(touch->getTimestamp());
      return true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) { ended.push_back(touch->getLocation()); };
    runScene();
    Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
  }
  // The director lets go of its scene and listeners while the backend still exists and before the
  // vectors the listener writes to are destroyed.
  ~SdlInput() override {
    Director::getInstance()->reset();
    sdl.reset();
  }
  // Takes window coordinates, with y counted downwards from the top. SDL stamps the event with its
  // tick count as it is pushed, which the timestamp test relies on.
  void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  std::unique_ptr<sdl::SdlBackend> sdl;
  std::vector<Vec2> began, ended;
  std::vector<double> stamps;
};

TEST_F(SdlInput, mouse_clicks_become_touches_in_design_coordinates) {
  open(Size(2272, 1280));
  EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(2272, 1280));
  pushMouse(SDL_MOUSEBUTTONDOWN, 200, 1180);
  pushMouse(SDL_MOUSEBUTTONUP, 220, 1180);
  sdl->stepFrame();
  ASSERT_EQ(began.size(), 1u);
  // The window is twice the design size and design y counts upwards: 200 / 2 = 100 and (1280 -
  // 1180) / 2 = 50.
  EXPECT_EQ(began[0], Vec2(100, 50));
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], Vec2(110, 50));
}

TEST_F(SdlInput, a_touch_carries_the_time_its_event_came_not_the_time_of_the_frame) {
  open(Size());
  const double before = Clock::steady();
  pushMouse(SDL_MOUSEBUTTONDOWN, 200, 300);
  const double after = Clock::steady();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  const double frame = Clock::steady();
  sdl->stepFrame();
  ASSERT_EQ(stamps.size(), 1u);
  // SDL counts whole milliseconds.
  EXPECT_GE(stamps[0], before - 0.003);
  EXPECT_LE(stamps[0], after + 0.003);
  // The frame starts at least 40 ms after the push, so a stamp taken from the event lies some 37
  // ms or more before it, while one taken from the frame would fail.
  EXPECT_LT(stamps[0], frame - 0.03);
}

TEST_F(SdlInput, a_wider_window_keeps_the_design_area_centred_with_borders) {
  // At scale 1 the 1136 wide design area leaves 250 spare pixels, 125 on each side. A click at x =
  // 125 on the bottom edge is therefore the design origin.
  open(Size(1386, 640));
  pushMouse(SDL_MOUSEBUTTONDOWN, 125, 640);
  pushMouse(SDL_MOUSEBUTTONUP, 125, 640);
  sdl->stepFrame();
  ASSERT_EQ(began.size(), 1u);
  EXPECT_EQ(began[0], Vec2(0, 0));
}

TEST_F(SdlInput, typed_and_composed_text_reach_the_focused_edit_box) {
  open(Size());
  EditBox* box = EditBox::create(Size(300, 50), "image/btn_dmy.png");
  Director::getInstance()->getRunningScene()->addChild(box);
  box->openKeyboard();
  sdl->stepFrame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  SDL_strlcpy(editing.edit.text, "にほ", sizeof editing.edit.text);
  SDL_PushEvent(&editing);
  sdl->stepFrame();
  // Composed text is shown but not yet committed, so it is read from the displayed text and not
  // from getText().
  EXPECT_EQ(box->getDisplayedText(), "にほ");
  SDL_Event input{};
  input.type = SDL_TEXTINPUT;
  SDL_strlcpy(input.text.text, "日本", sizeof input.text.text);
  SDL_PushEvent(&input);
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&back);
  sdl->stepFrame();
  // The committed text replaces the composition, and the backspace queued after it removes one
  // whole character, not one byte of its UTF-8 form.
  EXPECT_EQ(box->getText(), "日");
  box->closeKeyboard();
  sdl->stepFrame();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace

TEST_F(SdlInput, minimising_or_losing_the_focus_goes_to_the_background_once_and_back) {
  open(Size(1136, 640));
  std::vector<bool> changes;
  sdl->setFrontHandler([&changes](bool inFront) { changes.push_back(inFront); });
  // Only queues the notification and leaves the real window as it is, so the backend has to work
  // out its state from the events alone.
  const auto window = [](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  };
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  sdl->stepFrame();
  // Losing the focus and being minimised make one change together, and the focus gained while
  // minimised makes none.
  EXPECT_EQ(changes, std::vector<bool>{false}) << "a minimised window taking the focus stays behind";
  EXPECT_FALSE(sdl->isInFront());
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  sdl->stepFrame();
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  sdl->stepFrame();
  // With the window no longer minimised, both changes are reported although they fall within one
  // frame.
  EXPECT_EQ(changes, (std::vector<bool>{false, true, false, true}));
}
