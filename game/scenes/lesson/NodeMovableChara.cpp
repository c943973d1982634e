/*
 * Draws a member icon as three stacked pictures: the frame's back, the character and the frame's
 * front, scaled to the common width kWidth. createWithParent fills the fields before setUpUi,
 * which builds the picture paths from them.
 */
#include "scenes/lesson/NodeMovableChara.h"

#include "core/Manager.h"
#include "framework/Ui.h"

namespace {
constexpr int kFrameBehind = 1;
constexpr int kFrameInFront = 2;
constexpr int kIconKind = 0;

engine::Node* scaled(engine::Node* picture, float scale) {
  picture->setScale(scale);
  return picture;
}

// A picture 200 wide gets 0.5; one without a width keeps scale 1 instead of dividing by zero.
float widthScale(engine::Node* picture) {
  const float width = picture->getContentSize().width;
  return width > 0 ? NodeMovableChara::kWidth / width : 1;
}
}  // namespace

NodeMovableChara* NodeMovableChara::createWithParent(BaseNode* parent, int userCharaId, int charaId, int type, int rare, int status) {
  auto* icon = createNode<NodeMovableChara>();
  if (!icon) return nullptr;
  // Only remembered here: the caller still has to add the icon to a node.
  icon->parentPanel = parent;
  icon->userCharaId = userCharaId;
  icon->charaId = charaId;
  icon->type = type;
  icon->rare = rare;
  icon->status = status;
  icon->setUpUi();
  return icon;
}

void NodeMovableChara::setUpUi() {
  engine::Node* back = ui::sprite(Manager::getPathServerCharaFrame(type, rare, kFrameBehind));
  const float backScale = widthScale(back);
  addChild(scaled(back, backScale), 0);
  engine::Node* icon = ui::sprite(Manager::getPathServerCharaImage(charaId, status, kIconKind));
  addChild(scaled(icon, widthScale(icon)), 1);
  // Reuses the back's scale so both frame layers stay aligned.
  addChild(scaled(ui::sprite(Manager::getPathServerCharaFrame(type, rare, kFrameInFront)), backScale), 2);
}
