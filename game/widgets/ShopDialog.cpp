/*
 * Runs the purchase dialog that lies on a shop panel, and separately guards the panel's own
 * closing. open() makes the popup layer and keeps it in content_, addButtons() puts quit and buy
 * on that layer, and close() removes it by its tag. addButtons() therefore has to come after
 * open(), as content_ is null before it and after close().
 */
#include "widgets/ShopDialog.h"

#include "core/Manager.h"
#include "engine/Log.h"
#include "framework/BaseNode.h"
#include "framework/Ui.h"

namespace {
constexpr int kDialogTag = 99999956;
constexpr float kButtonDrop = 220;
constexpr const char* kQuitImage = "image/system/btn_quit.png";
}  // namespace

engine::Node* ShopDialog::open(const std::string& picture, const engine::Color4B& dim) {
  isOpen_ = true;
  const popup::Frame frame = popup::open(&panel_, kDialogTag, dim);
  content_ = frame.content;
  engine::Node* dialog = ui::sprite(Manager::getPathServerImage(picture));
  dialog->setPosition(panel_.visibleSize.width / 2, panel_.visibleSize.height / 2);
  content_->addChild(dialog);
  popup::scaleIn(content_);
  return dialog;
}

void ShopDialog::addButtons(const std::string& buyImage, const char* buySound, std::function<void()> onBuy) {
  const float w = panel_.visibleSize.width;
  const float y = panel_.visibleSize.height / 2 - kButtonDrop;
  popup::addButton(content_, Manager::getPathServerImage(kQuitImage), {w / 2 - 100, y}, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    close();
  });
  popup::addButton(content_, Manager::getPathServerImage(buyImage), {w / 2 + 100, y}, [this, buySound, onBuy] {
    Manager::playSE(buySound, false);
    // Closing comes before onBuy, so a dialog that onBuy opens under the same tag isn't removed
    // again.
    close();
    onBuy();
  });
}

void ShopDialog::close() {
  panel_.removeChildByTag(kDialogTag);
  content_ = nullptr;
  isOpen_ = false;
}

bool ShopDialog::beginClosing(BaseNode& panel, engine::Ref* sender) {
  if (panel.isAnimating) {
    engine::log("Animating!!!!");
    return false;
  }
  // Stays set on return, so a second tap is refused.
  panel.isAnimating = true;
  Manager::playSE(Manager::kSeNegative, false);
  panel.btnEffect(dynamic_cast<engine::Node*>(sender));
  return true;
}
