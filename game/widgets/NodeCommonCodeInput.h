// NodeCommonCodeInput: the present-code box. A code the present box already holds is
// refused at once; any other goes to the server, and an accepted one becomes one present.
// Closing sends "onCloseCodeInput"; the result popups send "onPresentCodeReceived".
#pragma once

#include "engine/EditBox.h"
#include "framework/BaseNode.h"

class NodeCommonCodeInput : public BaseNode, public engine::EditBoxDelegate {
 public:
  static constexpr int kMaxCodeLength = 20;

  static NodeCommonCodeInput* createWithParent(Base* scene);

  bool init() override;
  void eventFromView(std::string name, engine::Ref* sender) override;
  void onSend(engine::Ref* sender);
  void onBack(engine::Ref* sender);

  void editBoxEditingDidBegin(engine::EditBox* editBox) override;
  void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
  void editBoxEditingDidEnd(engine::EditBox* editBox) override;
  void editBoxReturn(engine::EditBox* editBox) override;

  engine::Node* touchBarrier = nullptr;
  engine::Node* codePopupImage = nullptr;
  engine::EditBox* codeEditBox = nullptr;

 private:
  void initValues();
  void setUpUi();
  // The accepted code's present kept and told; a present the store refuses is told as full
  // storage, and the alert's button tries it again (the server has taken the code).
  void deliverAcceptedCode();
  // False when the store refused the present.
  bool storeAcceptedCode();
  void showResult(const char* message);
};
