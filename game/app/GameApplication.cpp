/*
 * Builds the application's long-lived parts in the order they depend on each other: audio, then
 * the design resolution, Live2D and its shader listener, and last the table preload and the splash
 * scene. The audio context and the listener are members, so the destructor can take them down
 * again. onLaunch may run more than once: it replaces both members instead of adding to them.
 */
#include "app/GameApplication.h"

#include "audio/LibraryContext.h"
#include "core/NativeLauncher.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "model/DrawParam_OpenGLES2.h"
#include "model/Live2D.h"
#include "scenes/entry/SplashScene.h"

namespace {

constexpr engine::Size kWideFrame{2436, 1125};
constexpr engine::Size kWideDesign{1386, 640};
constexpr engine::Size kDesign{1136, 640};
constexpr double kFrameInterval = 1.0 / 60;
constexpr int kOutputSampleRate = 44100;
// The trailing space is part of the search text: it keeps a longer extension name with the same
// beginning from matching.
constexpr const char* kFramebufferFetch = "GL_NV_shader_framebuffer_fetch ";
constexpr const char* kRendererRecreated = "event_renderer_recreated";
constexpr int kRendererListenerPriority = -1;
constexpr engine::ContextAttributes kContextAttributes{8, 8, 8, 8, 24, 8};
constexpr const char* kFirstScreenTables[] = {"master_splash.json", "master_patch.json", "master_chara.json",
                                              "master_rare.json",   "master_user_rank.json", "master_top_banner.json"};

}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
  if (rendererListener_) {
    engine::Director::getInstance()->getEventDispatcher().removeEventListener(rendererListener_);
  }
  live2d::Live2D::dispose();
  audioContext_.reset();
}

void GameApplication::setGLContextAttributes() { engine::Director::getInstance()->setContextAttributes(kContextAttributes); }

bool GameApplication::onLaunch() {
  // The old context is destroyed before the new one is built. Assignment alone would construct the
  // second while the first is still alive.
  audioContext_.reset();
  audioContext_ = std::make_unique<audio::LibraryContext>(audio::LibraryConfig{kOutputSampleRate});
  if (!audioContext_->isActive()) {
    engine::logWarning("audio: no output device; the game runs silent");
  }

  engine::Director* director = engine::Director::getInstance();
  const engine::Size frame = director->getFrameSize();
  engine::log("W:%f H:%f", frame.width, frame.height);
  // Only this exact frame size counts as wide. Its design width keeps the frame's shape at height
  // 640: 640 * 2436 / 1125 is about 1386. Any other frame, even one of the same proportions, gets
  // 1136 x 640.
  const bool wide = frame == kWideFrame;
  DataUser::getInstance()->isWideScreen = wide ? 1 : 0;
  const engine::Size design = wide ? kWideDesign : kDesign;
  director->setDesignResolutionSize(design.width, design.height);
  director->setDisplayStats(false);
  director->setAnimationInterval(kFrameInterval);

  live2d::Live2D::init();
  if (director->getGraphicsExtensions().find(kFramebufferFetch) != std::string::npos) {
    live2d::DrawParam_OpenGLES2::setExtShaderMode(true, true);
  }
  // Without this removal a second launch would leave the earlier listener registered, and the
  // shaders would be reloaded once for each.
  if (rendererListener_) {
    director->getEventDispatcher().removeEventListener(rendererListener_);
  }
  rendererListener_ = engine::EventListenerCustom::create(
      kRendererRecreated, [](engine::EventCustom*) { live2d::DrawParam_OpenGLES2::reloadShader(); });
  director->getEventDispatcher().addEventListenerWithFixedPriority(rendererListener_, kRendererListenerPriority);

  // The tables of the screens up to home, read together on a few threads rather than one
  // after another as each screen asks; the rest load when asked for.
  DataMaster::getInstance()->preload(std::vector<std::string>(std::begin(kFirstScreenTables), std::end(kFirstScreenTables)));
  director->runWithScene(SplashScene::createScene());
  NativeLauncher::nativeLaunch("setBannerVisible", "", "", "", 1, 0, 0);
  return true;
}
