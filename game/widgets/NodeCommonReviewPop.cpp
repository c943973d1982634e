/*
 * Asks for a rating on a first page and answers it with a second one, both inside one dimming
 * layer. onEnter builds the first page, setBtns keeps the chosen stars in currentStar, and
 * onEvaluate uses that number to pick the second page. pageLayer is the page now shown: newPage
 * sets it and addPageButton adds to it, so they must be called in that order. The ways out go
 * through close, while the support mail leaves its page open.
 */
#include "widgets/NodeCommonReviewPop.h"

#include "core/GameConfig.h"
#include "core/Manager.h"
#include "core/NativeLauncher.h"
#include "data/user/DataUser.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/OpenURL.h"
#include "engine/Scene.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"

namespace {
constexpr const char* kFirstPage = "image/rv/popup_evaluation1.png";
constexpr const char* kGoodPage = "image/rv/popup_evaluation2.png";
constexpr const char* kGoodPageNoPresent = "image/rv/popup_evaluation2_off.png";
constexpr const char* kBadPage = "image/rv/popup_evaluation3.png";
constexpr const char* kStarOff = "image/rv/icon_star_off.png";
constexpr const char* kStarOn = "image/rv/icon_star_on.png";
constexpr const char* kQuit = "image/rv/btn_quit.png";
constexpr const char* kEvaluateOff = "image/rv/btn_eval1_off.png";
constexpr const char* kEvaluateOn = "image/rv/btn_eval1_on.png";
constexpr const char* kReview = "image/rv/btn_eval_review.png";
constexpr const char* kSupport = "image/rv/btn_eval_support.png";
constexpr float kStarSpacing = 64;
// With a spacing of 64 the five stars lie at -128, -64, 0, 64 and 128, evenly around the picture's
// middle.
constexpr float kFirstStarOffset = -128;
constexpr float kStarY = 60;
constexpr float kButtonSpread = 110;
constexpr float kButtonDrop = 200;
constexpr int kPartZ = 2;
constexpr int kGoodReviewStars = 4;
// The value of storeReviewPop that turns the present on. showPositivePop and sendReview both test
// it, so the page and the present agree.
constexpr int kPresentSwitch = 2;
constexpr const char* kMailSubject = "Vivlune♪お問い合わせ";
constexpr const char* kMailBody = "不具合内容、お問い合わせ内容をご記入頂き、送信をお願いいたします。";
}  // namespace

NodeCommonReviewPop* NodeCommonReviewPop::createWithParent(Base* parent) {
  return createForScene<NodeCommonReviewPop>(parent);
}

NodeCommonReviewPop* NodeCommonReviewPop::createWithParent(Base* parent, BaseNode* owner) {
  NodeCommonReviewPop* panel = createForScene<NodeCommonReviewPop>(parent);
  if (panel) panel->ownerPanel = owner;
  return panel;
}

void NodeCommonReviewPop::onEnter() {
  BaseNode::onEnter();
  // onEnter runs again whenever the node is put back on stage. An existing dimLayer means the
  // popup is built, and the chosen stars are kept.
  if (dimLayer) return;
  getSize();
  initValues();
  setUpUi();
}

void NodeCommonReviewPop::initValues() { currentStar = 0; }

void NodeCommonReviewPop::setUpUi() {
  dimLayer = engine::LayerColor::create(popup::kDimColor, visibleSize.width, visibleSize.height);
  popup::addTouchBarrier(dimLayer);
  addChild(dimLayer, overlay::kPopupZ, overlay::kReviewTag);
  engine::Node* picture = newPage(kFirstPage);
  const float pictureWidth = picture->getContentSize().width;
  for (int i = 0; i < kStarCount; ++i) {
    // Stars are placed in the picture's coordinates, unlike the page buttons, which are placed
    // from the centre of the screen.
    const engine::Vec2 at(pictureWidth / 2 + kFirstStarOffset + kStarSpacing * static_cast<float>(i), kStarY);
    engine::Node* star = ui::sprite(Manager::getPathServerImage(kStarOff));
    star->setPosition(at);
    picture->addChild(star, kPartZ, overlay::kPopupButtonTag);
    // The index given last is what setBtns reads back as the sender's tag; it must run from 0 in
    // the order of starButtons.
    starButtons[static_cast<size_t>(i)] = ui::imageButton(
        Manager::getPathServerImage(kStarOff), [this](engine::Ref* sender) { setBtns(sender); }, i);
    starButtons[static_cast<size_t>(i)]->setPosition(at);
    picture->addChild(starButtons[static_cast<size_t>(i)], kPartZ, overlay::kPopupButtonTag);
  }
  addPageButton(kQuit, -kButtonSpread, [this] { quitFirstPage(); });
  evaluateButton = addPageButton(kEvaluateOff, kButtonSpread, [this] { onEvaluate(); });
}

// A new page layer in the dimming layer, growing in, with its picture at the centre.
engine::Node* NodeCommonReviewPop::newPage(const std::string& picture) {
  // Only replaces the pointer. A page still shown must be removed by the caller beforehand, or it
  // would stay under the new one.
  pageLayer = engine::Layer::create();
  pageLayer->setContentSize(visibleSize);
  dimLayer->addChild(pageLayer);
  engine::Node* sprite = ui::sprite(Manager::getPathServerImage(picture));
  sprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  pageLayer->addChild(sprite);
  popup::scaleIn(pageLayer);
  return sprite;
}

// dx is counted from the middle of the screen: Quit stands at -110 and the other choice at 110.
engine::Node* NodeCommonReviewPop::addPageButton(const std::string& image, float dx, std::function<void()> onTap) {
  engine::Node* button =
      ui::imageButton(Manager::getPathServerImage(image), [onTap = std::move(onTap)](engine::Ref*) { onTap(); });
  button->setPosition(visibleSize.width / 2 + dx, visibleSize.height / 2 - kButtonDrop);
  pageLayer->addChild(button, kPartZ, overlay::kPopupButtonTag);
  return button;
}

// Lights every star up to the tapped one and darkens the rest, so a later tap can also lower the
// rating. A tap on tag 2 lights stars 0 to 2 and makes currentStar 3.
void NodeCommonReviewPop::setBtns(engine::Ref* sender) {
  const auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  const int chosen = item->getTag();
  for (int i = 0; i < kStarCount; ++i) {
    ui::setButtonImage(ui::buttonItem(starButtons[static_cast<size_t>(i)]),
                       Manager::getPathServerImage(i <= chosen ? kStarOn : kStarOff));
  }
  currentStar = chosen + 1;
  engine::log("currentStar %d", currentStar);
  // Changes the look only; what lets the button work is currentStar being above 0 in onEvaluate.
  ui::setButtonImage(ui::buttonItem(evaluateButton), Manager::getPathServerImage(kEvaluateOn));
}

void NodeCommonReviewPop::quitFirstPage() {
  Manager::playSE(Manager::kSeNegative, false);
  pageLayer->removeFromParent();
  pageLayer = nullptr;
  // Postpones the prompt. close must get false here, as true would turn it off for good.
  DataUser::getInstance()->setReviewSuspend();
  close(false);
}

void NodeCommonReviewPop::onEvaluate() {
  // 0 means that no star was tapped yet; the button is visible from the start but does nothing
  // until then.
  if (currentStar == 0) return;
  Manager::playSE(Manager::kSePositive, false);
  // The first page has to go before showPositivePop or showNegativePop, since newPage overwrites
  // the pointer to it.
  pageLayer->removeFromParent();
  const std::string label = engine::formatText("STAR_%d", currentStar);
  NativeLauncher::nativeLaunch("onGA", NativeLauncher::kAnalyticsCategory, "eval", label.c_str(), 1, 0, 0);
  // 4 and 5 stars open the good page, 1 to 3 the bad one.
  currentStar >= kGoodReviewStars ? showPositivePop() : showNegativePop();
}

void NodeCommonReviewPop::showPositivePop() {
  newPage(DataUser::getInstance()->storeReviewPop == kPresentSwitch ? kGoodPage : kGoodPageNoPresent);
  // Leaving here counts as answered, so the prompt is turned off although no review was written.
  addPageButton(kQuit, -kButtonSpread, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    close(true);
  });
  addPageButton(kReview, kButtonSpread, [this] { sendReview(); });
}

void NodeCommonReviewPop::showNegativePop() {
  newPage(kBadPage);
  addPageButton(kQuit, -kButtonSpread, [this] {
    Manager::playSE(Manager::kSeNegative, false);
    engine::log("もう表示しない");
    close(true);
  });
  addPageButton(kSupport, kButtonSpread, [this] { mailSupport(); });
}

void NodeCommonReviewPop::sendReview() {
  Manager::playSE(Manager::kSePositive, false);
  DataUser* user = DataUser::getInstance();
  if (user->storeReviewPop == kPresentSwitch) {
    engine::log("レビューへの遷移＆プレゼント！！！");
    // Refused, the prompt stays due and gives the present when it comes again.
    const std::string now = std::to_string(engine::Clock::now());
    user->receiveReviewPresent({{"EVENT", "STORE_REVIEW"},
                                {"EVENT_ID", "1"},
                                {"TITLE", "コアジュエル × 15"},
                                {"MESSAGE", "ストアレビューご協力のお礼です。"},
                                {"ITEM_TYPE", "0"},
                                {"ITEM_ID", "2"},
                                {"ITEM_NUM", "15"},
                                {"STATUS", "0"},
                                {"SYSTEM_FIRST_TIME", now},
                                {"SYSTEM_ACCESS_TIME", now}});
  } else {
    engine::log("レビューへの遷移だけでプレゼンしない");
    // Without a present nothing is left to hand out, so the prompt is turned off at once.
    user->setReviewNeverShow();
  }
  // Each branch above has already settled the prompt, hence close(false). The store page opens
  // last, when the popup has been closed.
  const std::string store = GameConfig::get().storePage();
  close(false);
  engine::openURL(store);
}

void NodeCommonReviewPop::mailSupport() {
  Manager::playSE(Manager::kSePositive, false);
  engine::log("サポートへのメール。PLOPUPはとじない？");
  // Subject and body are encoded because raw Japanese text, spaces or an "&" would break the
  // mailto query.
  const std::string mail = "mailto:" + GameConfig::get().supportMail +
                           "?subject=" + DataUser::percentEnc(kMailSubject) +
                           "&body=" + DataUser::percentEnc(kMailBody);
  NativeLauncher::nativeLaunch("onMail", mail.c_str(), "", "", 0, 0, 0);
}

// Removal is left to the scene's closeReviewPopup; without a parent scene the panel stays where it
// is.
void NodeCommonReviewPop::close(bool neverAgain) {
  if (neverAgain) DataUser::getInstance()->setReviewNeverShow();
  // Closing removes this panel; keep it alive until the tap that asked has returned.
  retain();
  autorelease();
  if (parentScene) parentScene->closeReviewPopup();
}

void NodeCommonReviewPop::eventFromView(std::string, engine::Ref*) {}
