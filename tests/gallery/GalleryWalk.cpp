/*
 * Drives a new player's first start from splash through title, terms and tutorial, back to the
 * title and on to home with its news open. Each stage asserts the scene or node it needs before
 * the next tap, and numbered shots are taken between them on request.
 */
#include "GalleryWalk.h"

#include <gtest/gtest.h>

#include "framework/OverlayTags.h"
#include "scenes/entry/LoginScene.h"
#include "scenes/entry/MovieScene.h"
#include "scenes/entry/SplashScene.h"
#include "scenes/entry/TitleScene.h"
#include "scenes/entry/TutorialScene.h"
#include "scenes/event/LoginEventScene.h"
#include "scenes/top/Top.h"

// A failed ASSERT returns from this function only, so a caller has to check for a fatal failure
// before relying on home being open.
void GalleryWalk::walkToHomeNews(bool photograph) {
  const auto take = [&](int number, const std::string& screen, const std::string& state) {
    // Without photographs, the settling and page wait inside shoot are skipped too.
    if (photograph) shoot(number, screen, state);
  };
  launch();
  ASSERT_TRUE(reach<SplashScene>());
  backend.stepFrames(60);
  take(10, "splash", "logo");
  ASSERT_TRUE(reach<TitleScene>());
  take(20, "title", "tap-to-start");

  tapAt(kAnywhere);
  ASSERT_TRUE(running<TitleScene>()->isPopupOpen);
  take(30, "terms", "agreement");
  ASSERT_TRUE(tapPicture("image/tutorial/btn_kiyaku.png"));
  ASSERT_NE(running<TitleScene>()->getChildByTag(overlay::kAgreementTag), nullptr);
  take(31, "terms", "page");
  ASSERT_TRUE(tapPicture("image/another/btn_close.png"));
  ASSERT_TRUE(tapPicture("image/tutorial/btn_agree.png"));
  ASSERT_TRUE(reach<TutorialScene>());
  take(40, "tutorial", "end");

  ASSERT_TRUE(tapText("チュートリアルを終える"));
  ASSERT_TRUE(reach<TitleScene>());
  settle();
  tapAt(kAnywhere);
  ASSERT_NE(running<TitleScene>()->getChildByTag(TitleScene::kDataSavingTag), nullptr);
  take(50, "title", "data-saving");
  ASSERT_TRUE(tapPicture("image/another/btn_security_no.png"));
  // Home's start-up chain may go by the title movie, the login bonus and its login event;
  // every news page is new to a new player, so the news opens over home.
  ASSERT_TRUE(stepUntil([this] {
    // Once home runs, nothing is tapped while the news is awaited.
    if (running<Top>()) return running<Top>()->getChildByTag(overlay::kInfoTag) != nullptr;
    if (running<LoginEventScene>()) {
      // The result is ignored: the predicate returns false, so a failed tap is tried again.
      tapPicture("image/system/btn_home.png");
    } else if (running<MovieScene>() || running<TitleScene>() || running<LoginScene>()) {
      tapAt(kAnywhere);
    }
    return false;
  }));
  ASSERT_TRUE(waitWhileLoading());
}
