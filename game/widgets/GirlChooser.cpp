/*
 * Shows the chosen girl's name with a drop-down to change it, writing each choice straight into
 * the int the panel lent. The panel has to forward the list's events to onListEvent: opening puts
 * up the shield, selecting turns the touched row into a girl through girlOf, and closing takes the
 * shield down.
 */
#include "widgets/GirlChooser.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/Ui.h"
#include "widgets/CardGrid.h"
#include "widgets/NodeCommonACList.h"

namespace {
constexpr engine::Vec2 kPlateAt{0, 100};
constexpr engine::Vec2 kListAt{180, 88};
constexpr engine::Size kNameBox{400, 26};
constexpr float kNameInset = 10;
constexpr int kNameSize = 20;
constexpr int kListZ = 4;
}  // namespace

// The girl is held by reference, so the panel's int must outlive the chooser.
GirlChooser::GirlChooser(BaseNode& panel, engine::Node* page, int& girl) : panel_(panel), girl_(girl) {
  const engine::Vec2 middle(page->getContentSize().width / 2, page->getContentSize().height / 2);
  engine::Node* plate = ui::sprite(Manager::getPathServerImage("image/another/frame_membername.png"));
  plate->setPosition(middle + kPlateAt);
  page->addChild(plate);
  name_ = Manager::getCommonLbl2(kNameSize);
  name_->setDimensions(kNameBox.width, kNameBox.height);
  name_->setAnchorPoint({0, 0});
  name_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  name_->setPosition(kNameInset, 0);
  plate->addChild(name_);
  setFilterName();
  list_ = NodeCommonACList::createWithParams(
      &panel, {{"type", 3}, {"default", changeACIndex()}, {"listCount", girlCount() + 1}, {"rowHeight", 26}, {"margin", 12}});
  list_->setPosition(middle + kListAt);
  page->addChild(list_, kListZ, kListTag);
}

int GirlChooser::girlCount() { return static_cast<int>(DataMaster::getInstance()->getGirl().size()); }

int GirlChooser::changeACIndex() const { return girlCount() - girl_; }

// The inverse of changeACIndex for girls numbered from 1 to the count: with 50 girls, row 0 is
// girl 50, row 49 is girl 1 and row 50 is 0.
int GirlChooser::girlOf(int row) { return row >= girlCount() ? 0 : girlCount() - row; }

bool GirlChooser::onListEvent(const std::string& name) {
  if (name == "onACListOpen") {
    // Nothing else on the page reacts while the list hangs over it.
    if (!shield_) shield_ = cardgrid::addListShield(panel_, list_->getParent());
  } else if (name == "onACListClose") {
    if (shield_) shield_->removeFromParent();
    // Cleared so that the next opening makes a new shield instead of keeping a pointer to the
    // removed one.
    shield_ = nullptr;
  } else if (name == "onACListSelect") {
    engine::log("acList->touchIndex %d", list_->touchIndex);
    girl_ = girlOf(list_->touchIndex);
    setFilterName();
  } else {
    return false;
  }
  return true;
}

void GirlChooser::reset() {
  // Set before changeACIndex reads it: 0 gives the last row.
  girl_ = 0;
  list_->touchIndex = changeACIndex();
  list_->clearList();
  setFilterName();
}

void GirlChooser::setFilterName() { ui::setText(name_, girl_ == 0 ? kEveryGirl : DataMaster::getInstance()->getGirlName(girl_)); }
