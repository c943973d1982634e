// Base: the rank-up popup: the rank before and after with the stamina maximum of each.
#include <array>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"

namespace {

// Plays a sound or a random voice line, then shows the given rank beside the next one, with the
// stamina maximum of both. The caller passes the rank before the rise and a function that runs
// once the popup has been removed by its button.
constexpr int kVoiceFromRank = 10;
// The numbers skip 9 and 10, so a random value picks a position in this table and is not used as
// the number itself.
constexpr std::array<int, 10> kRankUpGirls = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12};
constexpr int kRankUpVariants = 3;
constexpr engine::Color4B kInk{54, 54, 54, 255};
constexpr engine::Color4B kRaised{214, 0, 107, 255};
constexpr int kLabelZ = 4;

engine::Label* rankLabel(const std::string& text, const engine::Vec2& at, const engine::Color4B& color) {
  engine::Label* label = Manager::getCommonLbl(18);
  label->setDimensions(100, 30);
  label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  label->setTextColor(color);
  label->setPosition(at);
  label->setString(text);
  return label;
}

}  // namespace

void Base::showRankUpPop(int rank, std::function<void()> closed) {
  if (rank < kVoiceFromRank) {
    Manager::playSE("se_rank_up", false);
  } else {
    // A voice still playing is stopped before the new line starts.
    Manager::stopVOICE();
    // With random values 25 and 7, position 25 % 10 = 5 gives 6 and 7 % 3 + 1 gives variant 2, so
    // the voice is rankup/rankup6_2.
    const int girl = kRankUpGirls[engine::Random::next() % kRankUpGirls.size()];
    const int variant = static_cast<int>(engine::Random::next() % kRankUpVariants) + 1;
    Manager::playVOICE(engine::formatText("rankup/rankup%d_%d", girl, variant), false);
  }
  const popup::Frame frame = popup::open(this, overlay::kRankUpTag);
  engine::Node* picture = ui::sprite("image/live/popup_rankup.png");
  picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  frame.content->addChild(picture);
  DataMaster* master = DataMaster::getInstance();
  const int oldStamina = fieldOf(master->getUserRankData(rank), "STAMINA").asInt();
  // rank is the old rank, so the new maximum comes from the row of rank + 1. It is coloured just
  // when it is higher; an equal one stays in ink.
  const int newStamina = fieldOf(master->getUserRankData(rank + 1), "STAMINA").asInt();
  picture->addChild(rankLabel(std::to_string(rank), {190, 61}, kInk), kLabelZ);
  picture->addChild(rankLabel(std::to_string(rank + 1), {260, 61}, kInk), kLabelZ);
  picture->addChild(rankLabel(std::to_string(oldStamina), {190, 28}, kInk), kLabelZ);
  picture->addChild(rankLabel(std::to_string(newStamina), {260, 28}, newStamina > oldStamina ? kRaised : kInk),
                    kLabelZ);
  popup::addButton(frame.content, "image/system/btn_ok.png", {visibleSize.width / 2, visibleSize.height / 2 - 160},
                   [this, closed = std::move(closed)] {
                     Manager::playSE(Manager::kSeNegative, false);
                     // Removing the popup can destroy this button together with what its handler
                     // captured, so the function is copied to a local first. It runs last, when
                     // the popup is gone, and may be empty: calling an empty std::function would
                     // throw.
                     const std::function<void()> after = closed;
                     removeChildByTag(overlay::kRankUpTag);
                     if (after) after();
                   });
  popup::scaleIn(frame.content);
}
