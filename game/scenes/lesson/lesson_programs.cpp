// NodeGameLessonLessonBase: the program list. Each program row has minus and plus buttons
// that step at once and repeat while held; experience programs stop at what the base
// needs for its level cap, and their plus buttons grey there.
#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "framework/Ui.h"
#include "scenes/lesson/LessonParts.h"
#include "scenes/lesson/NodeGameLessonLessonBase.h"
#include "scenes/menu/HoldButton.h"

namespace {

constexpr engine::Size kWindow{497, 302};
constexpr float kRowPitch = 114;
constexpr float kRowX = 266;
// The three bases lie 1000 apart, so row, owned and chosen tags do not meet below 1000 programs:
// program 4 has 1004, 2004 and 3004.
constexpr int kRowTagBase = 1000;
constexpr int kOwnedTagBase = 2000;
constexpr int kChosenTagBase = 3000;
constexpr engine::Vec2 kWindowAt{-22, 40};
constexpr const char* kSeLight = "se_btn_light";
constexpr engine::Color3B kGrey{153, 153, 153};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

// The position is the lower left corner of the box, and the alignment works inside the box: the
// owned count, right-aligned in a 230 wide box at x 0, ends at x 230. The label is returned so
// that the caller can change its text later.
engine::Label* rowLabel(engine::Node* row, int size, const char* colour, const engine::Size& box, engine::TextHAlignment align,
                        const engine::Vec2& at, const std::string& text, int tag = -1) {
  engine::Label* label = lessonparts::label(size, colour, box, align, text);
  label->setAnchorPoint({0, 0});
  label->setPosition(at);
  row->addChild(label, 1, tag);
  return label;
}

// Rows scrolled out of the window lie under the frame's edges: two inert items there take
// their taps. They stay inside the frame, so the tabs above it keep theirs.
void addProgramShields(engine::Node* frame) {
  // The window ends at 40 + 302 = 342. A frame 400 high leaves a strip of 58 above it, centred on
  // 371; the strip below is 40 high, centred on 20.
  const float top = kWindowAt.y + kWindow.height;
  const float above = std::max(0.0f, frame->getContentSize().height - top);
  const float x = kWindowAt.x + kWindow.width / 2;
  for (const auto& [height, y] : {std::pair{above, top + above / 2}, std::pair{kWindowAt.y + 0.0f, kWindowAt.y / 2}}) {
    // A frame that ends at or below the window's top needs no upper shield.
    if (height <= 0) continue;
    engine::Node* shield = ui::invisibleButton({kWindow.width, height}, [](engine::Ref*) { engine::log("dmy"); },
                                               engine::Node::INVALID_TAG);
    shield->setPosition(x, y);
    frame->addChild(shield, 2);
  }
}

}  // namespace

// Reads all programs first and builds the rows afterwards, because the content's height, and with
// it each row's place, depends on their number.
void NodeGameLessonLessonBase::setUpItemList() {
  DataUser* user = DataUser::getInstance();
  DataMaster* data = DataMaster::getInstance();
  for (const FieldMap& master : data->getSubItemDataBySystemId(growth::kLessonProgramSystem)) {
    Program program;
    program.master = master;
    const FieldMap owned = user->userItem_get(intOf(master, "ID"));
    // A program the user does not own still gets its row, with 0 owned, and its plus button then
    // adds nothing.
    program.owned = owned.empty() ? 0 : intOf(owned, "ITEM_NUM");
    const FieldMap detail = data->getSubItemDetail(growth::kLessonProgramSystem, intOf(master, "ID"));
    program.expValue = intOf(detail, "EXP_VALUE");
    program.skillValue = intOf(detail, "SKILL_VALUE");
    programs.push_back(program);
  }
  // The content is never lower than the window: 2 programs need 228 and get 302, so their rows
  // still start at the top, while 5 programs take 570.
  const float height = std::max(kWindow.height, kRowPitch * static_cast<float>(programs.size()));
  engine::Node* content = engine::Node::create();
  content->setContentSize({kWindow.width, height});
  for (size_t i = 0; i < programs.size(); ++i) {
    Program& program = programs[i];
    const int index = static_cast<int>(i);
    engine::Node* row = ui::sprite(Manager::getPathServerImage("image/lesson/frame_lesson_item.png"));
    // Heights count from the bottom, so the first row gets the largest y: with 5 programs row 0 is
    // centred on 513 and row 1 on 399.
    row->setPosition(kRowX, height - kRowPitch * static_cast<float>(i) - kRowPitch / 2);
    content->addChild(row, 0, kRowTagBase + index);
    engine::Node* picture = ui::sprite(Manager::getPathServerItem(intOf(program.master, "ID")));
    picture->setPosition(68, 55);
    row->addChild(picture, 1);
    rowLabel(row, 20, "ea0000", {300, 30}, engine::TextHAlignment::LEFT, {126, 54}, fieldOf(program.master, "NAME").asString());
    program.ownedLabel = rowLabel(row, 15, lessonparts::kInk, {230, 30}, engine::TextHAlignment::RIGHT, {0, 12},
                                  std::to_string(program.owned), kOwnedTagBase + index);
    program.chosenLabel = rowLabel(row, 24, lessonparts::kPink, {230, 30}, engine::TextHAlignment::CENTER, {205, 17.5f}, "0",
                                   kChosenTagBase + index);
    for (const bool plus : {false, true}) {
      engine::Sprite* button = holdbutton::create(
          Manager::getPathServerImage(plus ? "image/lesson/btn_plus.png" : "image/lesson/btn_minus.png"),
          [this, index, plus](engine::Node*) {
            engine::log(plus ? "+ tag[%d]" : "- tag[%d]", index);
            (plus ? heldPlus : heldMinus) = index;
            // The held index has to be set before this call, because both step methods take their
            // program from it and return at once on -1.
            plus ? usePlusItem() : useMinusItem();
            // Set after the first step, so the repeats start counting anew with each press.
            holdCounter = kFirstRepeat;
          },
          [this](engine::Node*) {
            // Both are cleared whichever button is let go, so no repeat finds a program. The
            // status panel is rebuilt only here, on release; while the button is held the steps
            // update just the labels and sums.
            heldPlus = -1;
            heldMinus = -1;
            setBaseCharaInfo();
          });
      button->setTag(index);
      button->setPosition(plus ? 376 : 264, 35);
      row->addChild(button, 2);
      // Only the plus buttons are kept, for tintPlusButtons.
      if (plus) program.plusButton = button;
    }
  }
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setScrollBarEnabled(false);
  view->setContentSize(kWindow);
  view->setAnchorPoint({0, 0});
  view->setPosition(kWindowAt);
  view->addChild(content);
  // The inner size comes before the jump, which needs it to know where the top is.
  view->setInnerContainerSize(content->getContentSize());
  view->jumpToTop();
  programFrame->addChild(view, 1);
  addProgramShields(programFrame);
}

// Adds one piece of the held program, if the user has one left, and books its value either as
// experience or as skill chance. A program with both values counts as experience only.
void NodeGameLessonLessonBase::usePlusItem() {
  if (heldPlus < 0 || heldPlus >= static_cast<int>(programs.size())) return;
  DataUser* user = DataUser::getInstance();
  Program& program = programs[static_cast<size_t>(heldPlus)];
  // Tested before the step, so the last piece may overshoot: with 500 to the cap and 200 a piece,
  // the sum goes 200, 400, 600 and then stops. Programs without experience pass this test.
  if (program.expValue >= 1 && user->lessonMaterialExp >= expToCap) return;
  if (program.chosen < program.owned) {
    ++program.chosen;
    Manager::playSE(kSeLight, false);
    program.chosenLabel->setString(std::to_string(program.chosen));
    if (program.expValue >= 1) {
      // The sum lives in DataUser, where setBaseCharaInfo reads it for the preview of the card
      // after the lesson.
      user->lessonMaterialExp += program.expValue;
      expLabel->setString(Manager::getCommaFormat(user->lessonMaterialExp));
    } else if (program.skillValue > 0) {
      // Added without a limit. setBaseCharaInfo cuts only the shown figure to kMaxChance, so
      // useMinusItem can take off exactly what was added here.
      programChance += getLvKeisuByItem(program.skillValue);
    }
  }
  if (user->lessonMaterialExp >= expToCap) tintPlusButtons(true);
}

// The reverse of usePlusItem. It has no test against the cap, since taking a piece back must work
// there too.
void NodeGameLessonLessonBase::useMinusItem() {
  if (heldMinus < 0 || heldMinus >= static_cast<int>(programs.size())) return;
  DataUser* user = DataUser::getInstance();
  Program& program = programs[static_cast<size_t>(heldMinus)];
  if (program.chosen <= 0) return;
  --program.chosen;
  Manager::playSE(kSeLight, false);
  program.chosenLabel->setString(std::to_string(program.chosen));
  if (program.expValue > 0) {
    user->lessonMaterialExp -= program.expValue;
    // With no experience left the label is emptied instead of showing 0.
    expLabel->setString(user->lessonMaterialExp > 0 ? Manager::getCommaFormat(user->lessonMaterialExp) : "");
  } else if (program.skillValue > 0) {
    programChance -= getLvKeisuByItem(program.skillValue);
  }
  // In the example of 500 to the cap, going back from 600 to 400 makes the plus buttons white
  // again.
  if (user->lessonMaterialExp < expToCap) tintPlusButtons(false);
}

// Touches only experience programs; skill programs are not bound to the level cap, so their
// buttons keep their colour.
void NodeGameLessonLessonBase::tintPlusButtons(bool grey) {
  for (Program& program : programs) {
    if (program.expValue > 0 && program.plusButton) program.plusButton->setColor(grey ? kGrey : engine::Color3B::WHITE);
  }
}
