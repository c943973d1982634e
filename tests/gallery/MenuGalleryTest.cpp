// The menu as a player opens it from the home screen: the live settings (top,
// timing and sounds, the pro-mode question) and the system settings, photographed for the
// gallery and held against the pack.
#include <gtest/gtest.h>

#include "GalleryCamera.h"
#include "ScreenAudit.h"
#include "scenes/entry/GameMenuTopScene.h"
#include "scenes/top/Top.h"
#include "support/GameJourney.h"

namespace {


class MenuGallery : public GameJourney {
 protected:
  void shoot(int number, const std::string& screen, const std::string& state) {
    settle();
    EXPECT_FALSE(camera.shoot(number, screen, state).empty()) << screen << " " << state;
    for (const std::string& finding : auditScreen(engine::Director::getInstance()->getRunningScene(), samplePackPictures())) {
      // The menu page under the panels does not have its pictures in the pack yet.
      if (finding.find("image/another/btn_menu") != std::string::npos ||
          finding.find("image/another/popup_1.png") != std::string::npos) {
        continue;
      }
      ADD_FAILURE() << screen << " " << state << ": " << finding;
    }
  }

  GalleryCamera camera;
};

TEST_F(MenuGallery, the_menu_page_and_the_live_and_system_settings_show_every_picture_at_its_size) {
  ASSERT_NO_FATAL_FAILURE(reachHomeOnFirstStart());
  ASSERT_TRUE(tapPicture("image/home/btn_menu.png"));
  ASSERT_TRUE(reach<GameMenuTopScene>());
  ASSERT_TRUE(tapPicture("image/another/btn_menu4.png"));
  shoot(410, "live-settings", "top");
  ASSERT_TRUE(tapPicture("image/another/btn_pro_off.png"));
  shoot(411, "live-settings", "pro-question");
  ASSERT_TRUE(tapPicture("image/another/btn_no_pro.png"));
  drag({568, 150}, {568, 500});
  shoot(412, "live-settings", "icons-and-timing");
  drag({568, 150}, {568, 500});
  drag({568, 150}, {568, 500});
  shoot(413, "live-settings", "sounds");
  ASSERT_TRUE(tapPicture("image/another/btn_cancel.png"));
  settle(30);
  ASSERT_TRUE(tapPicture("image/another/btn_menu5.png"));
  shoot(420, "system-settings", "top");
}

}  // namespace
