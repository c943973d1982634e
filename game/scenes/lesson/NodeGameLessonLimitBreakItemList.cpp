/*
 * Shows how many limit-break items the player holds for each girl. The stock is read once at
 * set-up and written as text over a ready-made picture, and the close button hands control back to
 * the scene.
 */
#include "scenes/lesson/NodeGameLessonLimitBreakItemList.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/CardGrowth.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "scenes/lesson/LessonParts.h"

namespace {

// Four columns and two rows make exactly the eight places of kGirls; more girls would run past
// kRowY.
constexpr float kColumnX[4] = {42, 250, 460, 672};
constexpr float kRowY[2] = {241, 21};

int intOf(const FieldMap& row, const char* key) { return fieldOf(row, key).asInt(); }

}  // namespace

NodeGameLessonLimitBreakItemList* NodeGameLessonLimitBreakItemList::createWithParent(Base* scene) {
  return createForScene<NodeGameLessonLimitBreakItemList>(scene);
}

void NodeGameLessonLimitBreakItemList::onEnter() {
  BaseNode::onEnter();
  lessonparts::enterOnce(*this, isSetUp_, [this] {
    initValues();
    setUpUi();
  });
}

void NodeGameLessonLimitBreakItemList::initValues() {
  const FieldMapList items = DataMaster::getInstance()->getSubItemDetails(growth::kLimitBreakItemSystem);
  for (int girl = 1; girl <= kGirls; ++girl) {
    // A girl without an item row keeps -1, and the count is then asked for that id. If several
    // rows match, the last one wins. Girls are numbered from 1, so girl 1 goes to slot 0.
    int id = -1;
    for (const FieldMap& row : items) {
      if (intOf(row, "GIRL_ID") == girl) id = intOf(row, "ID");
    }
    stock[static_cast<size_t>(girl - 1)] = lessonparts::ownedItem(id);
  }
}

void NodeGameLessonLimitBreakItemList::setUpUi() {
  lessonparts::addLayer(*this, false);
  lessonparts::addDownloadedBackground(panelLayer, "image/bg/bg11.png", lessonparts::at(*this, 0, 0));
  const popup::Frame frame = popup::open(panelLayer, 1);
  popup::scaleIn(frame.content);
  engine::Node* picture = lessonparts::addPicture(frame.content, "image/lesson/popup_limititem.png", lessonparts::at(*this, 0, 0), 1);
  for (int girl = 0; girl < kGirls; ++girl) {
    engine::Label* count = lessonparts::label(18, lessonparts::kInk, {120, 30}, engine::TextHAlignment::CENTER,
                                              std::to_string(stock[static_cast<size_t>(girl)]));
    // The offsets are half the label's 120 by 30. Index 5 falls in column 1 of row 1, at 310, 36.
    count->setPosition(kColumnX[girl % 4] + 60, kRowY[girl / 4] + 15);
    picture->addChild(count, 1);
  }
  lessonparts::addButton(frame.content, "image/lesson/btn_close.png", lessonparts::at(*this, 452, 238), [this](engine::Ref* s) {
    // Taps are ignored while the node is busy, so closing is not asked for twice during a
    // transition.
    if (lessonparts::isBusy(*this)) return;
    Manager::playSE(Manager::kSeNegative, false);
    btnEffect(dynamic_cast<engine::Node*>(s));
    parentScene->eventFromView("backToLimitBreakList", nullptr);
  }, 3);
}
