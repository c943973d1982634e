/*
 * Drives edit boxes through a headless backend: a tap gives a box the focus, and text then goes in
 * through TextInput::current() or through the backend's own keyboard calls. The tests compare the
 * box's stored text, its displayed text and the delegate events, whose order matters. Focus is
 * shared state, since TextInput::current() names the one box being edited and must be null again
 * once input ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/EditBox.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps the delegate calls as strings in the order they came, so a test can compare a whole
// sequence. A text event carries the new text after its prefix.
class Recorder : public EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
  void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("text:" + text); }
  void editBoxReturn(EditBox*) override { events.push_back("return"); }
  std::vector<std::string> events;
};

class EditBoxes : public EngineFixture {
 protected:
  // The boxes end their input, telling the recorder, before it goes.
  ~EditBoxes() override { Director::getInstance()->reset(); }
  // 336 x 50 centred at (300, 300).
  EditBox* addBox(Scene* scene) {
    EditBox* box = EditBox::create(Size(336, 50), "image/btn_dmy.png");
    box->setPosition(300, 300);
    box->setFont("FOT-HummingStd-E.otf", 24);
    box->setDelegate(&recorder);
    scene->addChild(box);
    return box;
  }
  Recorder recorder;
};

TEST_F(EditBoxes, a_tap_opens_input_and_typed_text_respects_the_maximum_length) {
  Scene* scene = runScene();
  EditBox* box = addBox(scene);
  box->setMaxLength(5);
  backend.tap(Vec2(300, 300));
  ASSERT_TRUE(box->isEditing());
  EXPECT_EQ(TextInput::current(), box);
  TextInput::current()->insertText("ab");
  // The limit counts characters, not bytes: after "ab" three of the five new characters fit,
  // although each takes three bytes in UTF-8.
  TextInput::current()->insertText("合言葉です");
  EXPECT_EQ(box->getText(), "ab合言葉");
  // One step back removes a whole character, all three bytes of it, and never leaves a broken
  // sequence.
  TextInput::current()->deleteBackward();
  EXPECT_EQ(box->getText(), "ab合言");
  EXPECT_EQ(recorder.events.front(), "begin");
  EXPECT_EQ(recorder.events.back(), "text:ab合言");
}

TEST_F(EditBoxes, composing_text_shows_but_is_not_the_text_until_committed) {
  Scene* scene = runScene();
  EditBox* box = addBox(scene);
  backend.tap(Vec2(300, 300));
  TextInput::current()->setComposingText("かな");
  EXPECT_EQ(box->getText(), "");
  EXPECT_EQ(box->getDisplayedText(), "かな");
  // The composition is emptied before the commit, so the display then shows the committed
  // characters alone.
  TextInput::current()->setComposingText("");
  TextInput::current()->insertText("仮名");
  EXPECT_EQ(box->getDisplayedText(), "仮名");
}

TEST_F(EditBoxes, return_tells_the_delegate_and_ends_input_and_a_tap_elsewhere_ends_it_too) {
  Scene* scene = runScene();
  EditBox* box = addBox(scene);
  backend.tap(Vec2(300, 300));
  TextInput::current()->returnPressed();
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(TextInput::current(), nullptr);
  // The delegate hears of the return key before the end of input. Comparing the full list also
  // shows that return adds no text event.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin", "return", "end"}));
  backend.tap(Vec2(300, 300));
  // The box reaches from x = 132 to 468, so x = 900 is well outside it. The tap before this one
  // reopened input, so there is something to end.
  backend.tap(Vec2(900, 100));
  EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxes, a_removed_box_leaves_no_input_behind_and_passwords_are_masked) {
  Scene* scene = runScene();
  EditBox* box = addBox(scene);
  box->setInputFlag(EditBox::InputFlag::PASSWORD);
  box->setText("abc");
  // One mark for each character; the display changes, the stored text does not have to.
  EXPECT_EQ(box->getDisplayedText(), "\u25CF\u25CF\u25CF");
  backend.tap(Vec2(300, 300));
  // The box leaves while it has the focus; were the focus kept, later typing would go to a box no
  // longer in the scene.
  box->removeFromParent();
  EXPECT_EQ(TextInput::current(), nullptr);
}

}  // namespace

// What a headless run's --type and --key give: the keyboard's text and keys, as in a window.
TEST_F(EditBoxes, headless_text_and_keys_reach_the_focused_box_as_the_keyboard_would) {
  Scene* scene = runScene();
  EditBox* box = addBox(scene);
  EXPECT_FALSE(backend.typeText("ハル")) << "no box has focus yet";
  backend.tap(Vec2(300, 300));
  EXPECT_TRUE(backend.typeText("ハル"));
  EXPECT_TRUE(backend.typeText("カ"));
  // Takes back only the last character, although the text came in two separate calls.
  backend.pressKey(KeyCode::Backspace);
  EXPECT_EQ(box->getText(), "ハル");
  backend.pressKey(KeyCode::Enter);
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(recorder.events.back(), "end");
  // Searched for instead of compared as a list, because text events lie in between.
  EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "return"), recorder.events.end());
}
