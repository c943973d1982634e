/*
 * Builds the shared parts of the event's list panels. listFrame fills the panel's own layer and
 * slide lists and returns an empty node; the caller puts its rows there, typically inside a view
 * from listView.
 */
#include "scenes/pvp/PvpListFrame.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include <algorithm>

#include "engine/ScrollView.h"
#include "framework/BaseNode.h"
#include "scenes/pvp/PvpUi.h"

namespace pvpui {

engine::Node* listFrame(BaseNode& panel, const std::string& header, ui::TapCallback onBack) {
  const float w = panel.visibleSize.width;
  const float h = panel.visibleSize.height;
  engine::Node* layer = panelLayer(panel);
  const FieldMap event = DataMaster::getInstance()->getPvpEvent(DataUser::getInstance()->eventId);
  const std::string background = Manager::getPathServerImage("image/bg/" + fieldOf(event, "BG").asString());
  // An event picture that is not on the device is skipped, and the frame is built without a
  // background.
  if (engine::FileUtils::getInstance().isFileExist(background)) placed(layer, ui::sprite(background), {w / 2, h / 2}, -1);
  panel.slideLeftNodes.push_back(placed(layer, picture(header), {w / 2 - 328, h / 2 + 270}, 2));
  panel.slideLeftNodes.push_back(placed(layer, button("image/system/btn_back.png", std::move(onBack)), {w / 2 - 488, h / 2 + 270}, 2));
  engine::Node* list = placed(layer, engine::Node::create(), {0, 0}, 1);
  // Only this empty node is registered to slide, so whatever the caller adds to it moves along.
  panel.slideRightNodes.push_back(list);
  return list;
}

engine::ScrollView* listView(engine::Node* parent, const engine::Size& size, float contentHeight, const engine::Vec2& at) {
  engine::ScrollView* view = engine::ScrollView::create();
  view->setDirection(engine::ScrollView::Direction::VERTICAL);
  view->setBounceEnabled(false);
  view->setScrollBarEnabled(true);
  view->setScrollBarAutoHideEnabled(false);
  view->setScrollBarColor(engine::Color3B{255, 255, 255});
  view->setContentSize(size);
  // The inner area is at least as tall as the view: 250 of content in a view of 400 gives 400,
  // while 900 stays 900.
  view->setInnerContainerSize({size.width, std::max(size.height, contentHeight)});
  view->setAnchorPoint({0, 0});
  view->setPosition(at);
  parent->addChild(view, 1);
  // Comes after both sizes are set, as the top position depends on them.
  view->jumpToTop();
  return view;
}

}  // namespace pvpui
