// NodeCommonCharaButton: the character button, a card icon in its rarity frame scaled to a
// square, with optional marks. A short tap reports "onCommonCharaTap" to the owner panel; a
// press held for 18 frames opens the scene's card detail. User cards load their pictures the
// first time they come on screen, so a long list builds at once. Its static helpers build
// card pictures with no touch handling: the framed icon and the card with its drop shadow.
#pragma once

#include <string>

#include "core/Variant.h"
#include "engine/Types.h"
#include "framework/BaseNode.h"
#include "widgets/PressTracker.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class NodeCommonCharaButton : public BaseNode {
 public:
  static constexpr int kLargeCardTag = 1;
  static constexpr float kDefaultSize = 98;
  static constexpr int kUserCard = 0;
  static constexpr int kMasterCard = 10;
  static constexpr int kSelectFrameTag = 88888888;
  static constexpr int kLockTag = 88888886;
  static constexpr int kOrderFrameTag = 88888885;
  static constexpr int kPartyMarkTag = 88888874;
  static constexpr int kLimitBreakMarkTag = 88888873;
  static constexpr engine::Vec2 kMarkPosition{20, -24};

  static NodeCommonCharaButton* createWithParent(Base* scene, BaseNode* parent, FieldMap charaRow,
                                                 FieldMap userCharaRow, float size);
  static NodeCommonCharaButton* createWithParent(Base* scene, BaseNode* parent, int charaId, int userCharaId,
                                                 float size);
  static NodeCommonCharaButton* createMasterWithParent(Base* scene, BaseNode* parent, int charaId, float size);

  // A size x size panel: the frame behind, the icon and the frame in front, centred.
  static engine::Node* createFriendIcon(int charaId, int evolution, float size);
  // The card's shadow with the card as its child, anchored at the card's top-left corner.
  static engine::Node* createCardWithShadow(int charaId, int evolution);
  static engine::Node* createCardWithShadowMini(int charaId, int evolution);

  void onEnter() override;
  void update(float delta) override;

  void removeListener() { isListenerOff = true; }
  void showRareImg(int rare);
  void showEvolveImg(int evolved, int number);
  void setFavoriteIcon(bool locked);
  void setCharaSelected(bool selected);
  void setCharaSaleSelected(bool selected);
  void setCharaSelectedOrder(int order);
  void unsetCharaSelectedOrder();
  void setEnable();
  void setDisable(int reason);
  void setIconColor(int unused, const engine::Color3B& colour);
  void setInPartyIcon();
  void setLimitBreakIcon();
  void setLimitBreakIconOnly();

  // The status line and the badges (chara_button_status.cpp): a level text and a status
  // text on a bar under the card and three badges, shown in turn.
  static constexpr int kBadgeLayerTag = 88888881;
  static constexpr int kStatusLayerTag = 88888880;
  static constexpr int kStatusLabelTag = 88888879;
  static constexpr int kLevelLabelTag = 88888878;
  static constexpr int kLevelLayerTag = 88888877;
  void setStatusUi();
  // The three badges (evolved, level at its cap, love at its cap), only those set.
  void setBadge(bool evolved, bool levelMax, bool loveMax);
  void setBadgeVisible(bool first, bool second, bool third);
  void setStatusText(const std::string& text);
  void setLvText(const std::string& text);
  void startStatusBlighting();
  void setBadgeChangeEnable(bool enable);

  int buttonKind = kUserCard;
  float size = kDefaultSize;
  int charaId = 0;
  int userCharaId = 0;
  FieldMap charaRow;
  FieldMap userCharaRow;
  bool isSelected = false;
  bool isEnabled = true;
  bool isShowFavoriteBtn = false;
  bool isProfileMemberChange = false;
  int selectedOrder = -1;
  bool isLoadLater = false;
  bool isStatusMode = false;
  bool isBadgeChangeDisable = false;
  bool badgeFlags[3] = {false, false, false};
  int statusCycleState = 0;
  int statusCycleFrame = 0;
  int markCycleState = 0;
  int markCycleFrame = 0;

 private:
  static NodeCommonCharaButton* made(Base* scene, BaseNode* parent);
  void setUpUi();
  void setUpUiLater();
  void tint(const engine::Color3B& colour);
  void addSelectFrame(float scale);
  bool onBegan(engine::Touch* touch);
  void onMoved(engine::Touch* touch);
  void onEnded(engine::Touch* touch);
  bool isOnCard(engine::Vec2 point) const;
  void openDetail();
  void stepStatusCycle();
  void stepMarkCycle();
  void restartStatusCycle();

  BaseNode* parentNode = nullptr;
  bool isListenerOff = false;
  PressTracker press;
  engine::Sprite* charaImage = nullptr;
  engine::Sprite* frameImage = nullptr;
  engine::Sprite* frontImage = nullptr;
  bool isListening = false;
};
