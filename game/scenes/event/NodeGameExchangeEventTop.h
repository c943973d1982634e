// NodeGameExchangeEventTop: the exchange list of an exchange event. Each reward costs points
// per exchange and may be limited; the popup chooses how many, the server takes the points,
// and only its answer grants the rewards to the present box and counts them, once per
// exchange: an answer that comes again, or a refusal, changes nothing.
#pragma once

#include "core/Variant.h"
#include "scenes/event/EventPointPanel.h"
#include "scenes/event/CardInfoView.h"
#include "scenes/event/RewardShowcase.h"

namespace engine {
class Label;
}

class NodeGameExchangeEventTop : public EventPointPanel {
 public:
  static constexpr int kUnlimited = 99999;
  static constexpr int kCampaignItemType = 100;
  static constexpr int kCampaignMaxChosen = 9;

  static NodeGameExchangeEventTop* createWithParent(Base* scene);
  void eventFromView(std::string name, engine::Ref* sender) override;
  // The answers to a spend and to its campaign booking, which the scene passes on.
  static bool isSpendAnswer(const std::string& name);

  void onExchange(engine::Ref* sender);
  void onPlus();
  void onMinus();
  void onConfirm();

  int chosen = 1;
  int limit = 1;
  int selectedRow = 0;
  // Set from the exchange's post until its answer, whatever it is: only then may rewards be granted.
  bool isExchangePending = false;
  FieldMap exchangeEvent;
  FieldMapList exchangeRows;
  RewardShowcase showcase;
  CardInfoView cardInfo;

 protected:
  void readEvent(int eventId) override;
  void setUpUi() override;

 private:
  void setUpPersonalRewadList(engine::Node* list);
  void refreshRow(int index);
  void refreshPopupLabels();
  void onSpendAnswer(const std::string& name);
  void grant(bool withPresent);
  void openMask();
  void showGainItemPop();
  void showMessage(const char* title, const char* message);
  int doneOf(const FieldMap& row) const;
  std::string remainingText(const FieldMap& row) const;
  std::string presentTitle() const;
  engine::Node* listLayer_ = nullptr;
  engine::Node* container_ = nullptr;
  engine::Label* pointsLabel_ = nullptr;
  engine::Label* countLabel_ = nullptr;
  engine::Label* afterLabel_ = nullptr;
  engine::Node* minus_ = nullptr;
  engine::Node* plus_ = nullptr;
};
