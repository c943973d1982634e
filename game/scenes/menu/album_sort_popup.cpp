// NodeGameMenuAlbum: the sort-and-filter popup. It edits the working choices only; its
// decide button applies them, and closing it keeps them for the next opening.
#include "core/Manager.h"
#include "engine/Actions.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/Ui.h"
#include "scenes/menu/NodeGameMenuAlbum.h"
#include "widgets/CardGrid.h"
#include "widgets/story/StoryListFrame.h"

namespace {

constexpr float kMarkerSeconds = 0.1f;
constexpr float kKeyStep = 200;
constexpr float kOrderStep = 80;
constexpr float kOrderDrop = 160;
constexpr float kLineDrop = 120;
constexpr engine::Vec2 kResetAt{110, -170};
constexpr int kTogglePictures = 7;
// Where each hide toggle stands from the filter page's centre: the three types, then N to UR.
constexpr engine::Vec2 kToggleAt[kTogglePictures] = {{-160, 0}, {0, 0}, {160, 0}, {-240, -80}, {-80, -80}, {80, -80}, {240, -80}};
// Toggles 1 to 3 hide types and 4 to 7 hide rarities.
constexpr int kTypeToggles = 3;

}  // namespace

// A second press while the popup is open does nothing, as the popup is found by its tag. The
// decide callback applies the working choices before closing, and the other callback only closes.
void NodeGameMenuAlbum::onSort(engine::Ref*) {
  if (getChildByTag(cardgrid::kSortPopupTag)) return;
  const cardgrid::SortPopup popup = cardgrid::openSortPopup(
      *this,
      [this] {
        onSortConditionChange();
        closeSortPopup();
      },
      [this] { closeSortPopup(); });
  buildSortPage(popup.sortPage);
  buildFilterPage(popup.filterPage);
}

void NodeGameMenuAlbum::closeSortPopup() {
  removeChildByTag(cardgrid::kSortPopupTag);
  // The chooser was built on the popup's filter page, so it is dropped together with the popup.
  girlChooser_.reset();
}

void NodeGameMenuAlbum::buildSortPage(engine::Node* page) {
  const engine::Size size = page->getContentSize();
  const engine::Vec2 middle(size.width / 2, size.height / 2);
  const engine::Vec2 keys[] = {middle + engine::Vec2(-kKeyStep, 0), middle, middle + engine::Vec2(kKeyStep, 0)};
  const engine::Vec2 orders[] = {middle + engine::Vec2(-kOrderStep, -kOrderDrop), middle + engine::Vec2(kOrderStep, -kOrderDrop)};
  storylist::addPicture(page, "image/lesson/line_popup.png", middle + engine::Vec2(0, -kLineDrop));
  // The markers start on the current choices. This uses sortType and sortOrder as array indexes,
  // so they must stay within 0 to 2 and 0 to 1.
  engine::Node* keyMarker = storylist::addPicture(page, "image/another/frame_active.png", keys[working.sortType]);
  engine::Node* orderMarker = storylist::addPicture(page, "image/another/frame_active.png", orders[working.sortOrder]);
  // Shared by both rows of buttons: it stores the value in whichever working field it is given and
  // slides that row's marker there.
  const auto choose = [](int& choice, int value, engine::Node* marker, const engine::Vec2& at) {
    Manager::playSE(Manager::kSePositive, false);
    choice = value;
    marker->runAction(engine::MoveTo::create(kMarkerSeconds, at));
  };
  const char* keyPictures[] = {"image/another/btn_sort1_1.png", "image/another/btn_sort1_3.png", "image/another/btn_sort1_4.png"};
  for (int key = 0; key < 3; ++key) {
    // Captures by copy because the handler runs long after this method has returned. The position
    // array is copied whole, and the marker pointer stays usable because marker and button are
    // children of the same page.
    storylist::addButton(page, keyPictures[key], keys[key], [=, this](engine::Ref*) {
      choose(working.sortType, key, keyMarker, keys[key]);
    }, 1);
  }
  const char* orderPictures[] = {"image/another/btn_sort1_up.png", "image/another/btn_sort1_down.png"};
  for (int order = 0; order < 2; ++order) {
    storylist::addButton(page, orderPictures[order], orders[order], [=, this](engine::Ref*) {
      choose(working.sortOrder, order, orderMarker, orders[order]);
    }, 1);
  }
}

void NodeGameMenuAlbum::buildFilterPage(engine::Node* page) {
  const engine::Size size = page->getContentSize();
  const engine::Vec2 middle(size.width / 2, size.height / 2);
  girlChooser_ = std::make_unique<GirlChooser>(*this, page, working.girl);
  addToggles(page);
  storylist::addButton(page, "image/another/btn_reset.png", middle + kResetAt, [this, page](engine::Ref*) { resetFilter(page); }, 3);
}

void NodeGameMenuAlbum::addToggles(engine::Node* page) {
  const engine::Vec2 middle(page->getContentSize().width / 2, page->getContentSize().height / 2);
  for (int n = 1; n <= kTogglePictures; ++n) {
    const int tag = kFirstToggleTag + n - 1;
    // Binds to the element inside working, not to a copy, so the reference captured below outlives
    // this loop pass. For n = 5 it is rarityHidden[1], drawn at (-80, -80) from the centre with
    // picture number 5.
    bool& hidden = n <= kTypeToggles ? working.typeHidden[static_cast<size_t>(n - 1)]
                                     : working.rarityHidden[static_cast<size_t>(n - 1 - kTypeToggles)];
    // Reads the flag each time it is called, so the same function gives the first picture and the
    // one after a press.
    const auto picture = [n, &hidden] {
      return engine::formatText(hidden ? "image/another/btn_sort2_off%d.png" : "image/another/btn_sort2_on%d.png", n);
    };
    storylist::addButton(page, picture(), middle + kToggleAt[n - 1], [page, tag, &hidden, picture](engine::Ref*) {
      Manager::playSE(Manager::kSePositive, false);
      hidden = !hidden;
      // Runs after the flip, so picture() names the new state. The button is looked up by tag
      // because it does not exist yet when this handler is created.
      ui::setButtonImage(ui::buttonItem(page->getChildByTag(tag)), Manager::getPathServerImage(picture()));
    }, 1, tag);
  }
}

// Clears the hide flags and the girl choice but leaves the sort key and order alone. The toggles
// are repainted by hand, since changing a flag does not redraw its button.
void NodeGameMenuAlbum::resetFilter(engine::Node* page) {
  Manager::playSE(Manager::kSeNegative, false);
  working.typeHidden.fill(false);
  working.rarityHidden.fill(false);
  for (int n = 1; n <= kTogglePictures; ++n) {
    if (engine::Node* toggle = page->getChildByTag(kFirstToggleTag + n - 1)) {
      ui::setButtonImage(ui::buttonItem(toggle),
                         Manager::getPathServerImage(engine::formatText("image/another/btn_sort2_on%d.png", n)));
    }
  }
  if (girlChooser_) girlChooser_->reset();
}
