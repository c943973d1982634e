/*
 * Prepares the settings and the download folder, then fades one picture in and out before changing
 * to the title or the movie scene. onEnter runs initValues to its end first, so isRequestDone is
 * already up when the picture starts. The end of the picture's action sequence calls
 * onPictureDone, which moves on through goOn. The server-info events also raise isRequestDone, and
 * call goOn if the picture is done.
 */
#include "scenes/entry/SplashScene.h"

#include <sys/stat.h>

#include "core/ActivityAccessor.h"
#include "core/AppData.h"
#include "core/Manager.h"
#include "data/user/DataUser.h"
#include "engine/Actions.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/WebView.h"
#include "net/DataServer.h"
#include "scenes/entry/first_run.h"

namespace {

constexpr int kSplashPictures = 13;
constexpr const char* kSplashPattern = "image/bg/splash%d.png";
constexpr const char* kSplashFallback = "image/bg/splash1.png";
constexpr float kFadeIn = 0.5f;
constexpr float kHold = 2.0f;
constexpr float kFadeOut = 0.5f;
constexpr float kLastFade = 0.1f;
constexpr int kTitleRandoms = 10;
constexpr int kTitleSceneId = 1;
constexpr int kMovieSceneId = 5;
constexpr int kLastReviewAppVersion = 54;
constexpr int kReviewSystemMode = 2;
constexpr engine::Vec2 kOffScreen{-9999, -9999};
constexpr engine::Size kEditBoxSize{336, 50};
constexpr engine::Size kNewsSize{900, 420};

void makeDownloadFolder() {
  const std::string path = engine::FileUtils::getInstance().getWritablePath() + "resource/";
  struct stat info {};
  // A folder that exists is left as it is, with whatever was downloaded before.
  if (stat(path.c_str(), &info) == 0) {
    return;
  }
  const bool made = engine::FileUtils::getInstance().createDirectory(path);
  engine::log(made ? "%s success" : "%s failed", path.c_str());
}

std::string splashPicture() {
  char name[64];
  // The remainder by 13 is at most 12, so splash12 is the highest name asked for; a picture that
  // cannot be found gives way to splash1.
  std::snprintf(name, sizeof name, kSplashPattern, static_cast<int>(engine::Random::next() % kSplashPictures));
  const std::string path = Manager::getPathServerImage(name);
  return engine::FileUtils::getInstance().fullPathForFilename(path).empty() ? Manager::getPathServerImage(kSplashFallback)
                                                                           : path;
}

}  // namespace

engine::Scene* SplashScene::createScene() { return createSceneWith<SplashScene>(); }

void SplashScene::onEnter() {
  Base::onEnter();
  initValues();
  showPicture();
  addOffScreenViews();
}

void SplashScene::initValues() {
  // One of 0 to 9, kept for the title scene: 8 and 9 pick its second look, unless the master data
  // names a picture of its own.
  AppData::setInt("RANDOM_TITLE", static_cast<int>(engine::Random::next() % kTitleRandoms));
  isPictureDone = false;
  isRequestDone = false;
  makeDownloadFolder();
  Manager::setTimeZone();
  // The result may hold no value, so it is tested before use and then logged as empty text.
  const auto model = ActivityAccessor::doStringFunction("getDeveiceName", "");
  engine::log("modelName[%s]", model ? model->c_str() : "");
  runFirstRunBlocks();
  // A spoiled settings file has just been replaced by the first-run values above.
  if (AppData::takeStartedAnew()) DataUser::getInstance()->restoreSettingsFromStore();
  AppData::setString("SAVED_KEY_CURRENT_BGM", "");
  isRequestDone = true;
}

void SplashScene::showPicture() {
  engine::Sprite* picture = engine::Sprite::create(splashPicture());
  picture->setPosition(visibleOrigin + engine::Vec2(visibleSize.width / 2, visibleSize.height / 2));
  picture->setOpacity(0);
  addChild(picture);
  // 0.5 + 2.0 + 0.5 + 0.1 seconds: the callback comes about 3.1 seconds after the start, when the
  // picture has faded out.
  picture->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeIn), engine::DelayTime::create(kHold),
                                              engine::FadeOut::create(kFadeOut), engine::FadeOut::create(kLastFade),
                                              engine::CallFunc::create([this] { onPictureDone(); })));
}

// Never shown: the text field readies the keyboard, and the news page is fetched ahead of the
// home screen.
void SplashScene::addOffScreenViews() {
  dummyEditBox = engine::EditBox::create(kEditBoxSize, Manager::getPathServerImage("image/btn_dmy.png"));
  dummyEditBox->setText("");
  dummyEditBox->setPosition(kOffScreen);
  addChild(dummyEditBox);
  newsWebView = engine::WebView::create();
  newsWebView->setAnchorPoint({0.5f, 0});
  newsWebView->setContentSize(kNewsSize);
  newsWebView->setPosition(kOffScreen);
  newsWebView->loadURL(Manager::getEnvStaticUrl("/news.html"));
  addChild(newsWebView);
}

void SplashScene::onPictureDone() {
  isPictureDone = true;
  // A player who has finished the tutorial goes on without regard to the request.
  if (AppData::getBool("isTutorialEnd") || isRequestDone) {
    goOn();
  } else {
    engine::log("wait for request...");
  }
}

void SplashScene::goOn() {
  Manager::gotoScene(DataUser::getInstance()->toShowTitleMovie(kTitleSceneId) ? kMovieSceneId : kTitleSceneId);
}

void SplashScene::eventFromView(std::string name, engine::Ref* sender) {
  if (name == "onGetSimpleServerInfoComplete") {
    const FieldMap info = DataServer::getInstance()->getLocalServerInfoSimple();
    // Both must hold: version 54 with now_review 1 sets the mode, version 55 does not. TitleScene
    // then leaves out the transfer-code button.
    if (fieldOf(info, "version_app_ver").asInt() <= kLastReviewAppVersion && fieldOf(info, "now_review").asInt() == 1) {
      AppData::setInt("presystemMode", kReviewSystemMode);
    }
  } else if (name != "onGetSimpleServerInfoFaild") {
    Base::eventFromView(std::move(name), sender);
    return;
  }
  // Success and failure both arrive here, so a failed request does not hold up the start. While
  // the picture still runs only the flag is raised, and onPictureDone changes the scene.
  isRequestDone = true;
  if (isPictureDone) {
    goOn();
  }
}
