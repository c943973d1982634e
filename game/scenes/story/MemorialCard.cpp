/*
 * Shows one card of the memorial list with its reading state. The row is stored at creation, the
 * nodes are built on the first onEnter(), and updateUi() then only switches their visibility. A
 * tap goes straight to the list.
 */
#include "scenes/story/MemorialCard.h"

#include "core/Manager.h"
#include "engine/FileUtils.h"
#include "framework/Ui.h"
#include "scenes/story/NodeMemorialStoryTop.h"
#include "widgets/NodeCommonScrollButton.h"

namespace {

constexpr int kSmallCard = 11;
constexpr float kCardScale = 0.9f;
constexpr engine::Vec2 kNormalIconAt{60, 94};
constexpr engine::Vec2 kEvolvedIconAt{60, 56};
constexpr int kReadStatus = 10;
constexpr const char* kPlaceholder = "image/btn_dmy.png";

engine::Node* icon(engine::Node* parent, const char* picture, const engine::Vec2& at) {
  engine::Node* sprite = ui::sprite(Manager::getPathServerImage(picture));
  sprite->setPosition(at);
  parent->addChild(sprite, 2);
  return sprite;
}

}  // namespace

MemorialCard* MemorialCard::createWithParent(Base* scene, NodeMemorialStoryTop* list, FieldMap row) {
  MemorialCard* card = createNode<MemorialCard>();
  if (!card) return nullptr;
  card->parentScene = scene;
  // Kept as a bare pointer that the button's callback uses, so the list has to outlive its cards.
  card->list = list;
  card->row = std::move(row);
  return card;
}

void MemorialCard::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  setUpUi();
  updateUi();
}

void MemorialCard::setUpUi() {
  std::string picture = Manager::getPathServerCharaImage(fieldOf(row, "CARD_ID").asInt(), 0, kSmallCard);
  // A card whose picture cannot be found still gets a button, with the placeholder image.
  if (engine::FileUtils::getInstance().fullPathForFilename(picture).empty()) picture = kPlaceholder;
  NodeCommonScrollButton* button =
      NodeCommonScrollButton::createWithParams(picture, [this](engine::Ref* sender) { list->onCardSelected(sender); });
  button->setEffectEnable(false);
  button->setScale(kCardScale);
  button->setTag(fieldOf(row, "TAG").asInt());
  addChild(button);
  greyOverlay = ui::sprite(Manager::getPathServerImage("image/memorial/frame_card_off.png"));
  // The grey overlay at z 1 covers the button, while the icons at z 2 stay above it.
  addChild(greyOverlay, 1);
  normalOff = icon(this, "image/memorial/story_off.png", kNormalIconAt);
  evolvedOff = icon(this, "image/memorial/story_off.png", kEvolvedIconAt);
  normalOn = icon(this, "image/memorial/story_on.png", kNormalIconAt);
  evolvedOn = icon(this, "image/memorial/story_on.png", kEvolvedIconAt);
}

// Both values below 1 give a grey card without icons. With normal 10 and evolved 0 the overlay is
// hidden, both off icons show, and the normal on icon covers its off icon.
void MemorialCard::updateUi() {
  const int normal = fieldOf(row, "NORMAL_STATUS").asInt();
  const int evolved = fieldOf(row, "EVOLVED_STATUS").asInt();
  const bool none = normal < 1 && evolved < 1;
  greyOverlay->setVisible(none);
  normalOff->setVisible(!none);
  evolvedOff->setVisible(!none);
  normalOn->setVisible(!none && normal >= kReadStatus);
  evolvedOn->setVisible(!none && evolved >= kReadStatus);
}
