/*
 * Writes a small model folder into a temporary directory and checks how Live2DSprite loads,
 * animates, draws, places and reloads it. SetUp creates the files, primes the emotion table and
 * fills settings_; make() then builds the sprite on a running scene, so whatever has to be seen
 * during loading, such as a log sink, must be installed before make(). Model parameters are read
 * through drawnParam, which draws into a recording renderer first. The emotion table, the log sink
 * and the wide-screen flag are shared between tests, so SetUp and TearDown put them back.
 */
#include "widgets/Live2DSprite.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "model/ALive2DModel.h"
#include "support/EngineFixture.h"
#include "support/ImageFiles.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace {

// The canvas of 1000 by 1000 is the 1000 in the matrix values checked below. Both eyes default to
// 1, fully open, and the two parts use textures 0 and 1, the only ones written to disk.
constexpr const char* modelJson = R"({
  "canvas": {"width": 1000, "height": 1000},
  "parameters": [{"id": "PARAM_EYE_L_OPEN", "default": 1}, {"id": "PARAM_EYE_R_OPEN", "default": 1},
                 {"id": "PARAM_MOUTH_OPEN_Y"}, {"id": "PARAM_ANGLE_X", "min": -30, "max": 30}],
  "parts": [{"id": "body", "texture": 0, "x": 0, "y": 0, "width": 1000, "height": 1000},
            {"id": "mouth", "texture": 1, "x": 450, "y": 500, "width": 100, "height": 40}]})";

// Draws nothing; it counts the textures passed to it and keeps the colour of the latest one, so
// that tests can tell that and how the model was drawn.
class RecordingRenderer : public engine::Renderer {
 public:
  void beginFrame(engine::Color4B) override {}
  void endFrame() override {}
  void drawSolidRect(const engine::AffineTransform&, const engine::Size&, engine::Color4B) override {}
  void drawTexture(const engine::AffineTransform&, const engine::Texture2D&, const engine::Rect&, const engine::Rect&,
                   engine::Color4B color, bool, bool) override {
    ++pictures;
    lastColor = color;
  }
  int pictures = 0;
  engine::Color4B lastColor;
};

// A model folder like the downloaded ones: 16 motions (the first the idle), 39 expressions
// of which numbers 5 and 20 are missing, textures 00 and 01 of nine.
class Live2DSpriteTest : public EngineFixture {
 protected:
  void SetUp() override {
    const std::string root = dir_.path();
    writeFile(root + "girl1.moc", modelJson);
    writeFile(root + "pose.json", R"({"groups": []})");
    writeFile(root + "physics.json", R"({"springs": []})");
    VariantList textures, motions, emotions;
    // Nine paths are listed but only the first two get a file, so a sprite that loads correctly
    // ends with two textures.
    for (int i = 0; i < 9; ++i) textures.push_back(root + "texture_0" + std::to_string(i) + ".png");
    writeFile(root + "texture_00.png", pngHeader(256, 256));
    writeFile(root + "texture_01.png", pngHeader(256, 256));
    for (int i = 0; i < 16; ++i) {
      const std::string path = root + (i == 0 ? "motions/idle_01.mtn" : "motions/m_" + std::to_string(i) + ".mtn");
      // Three samples at 10 fps make a motion of a fraction of a second, and every motion drives
      // the angle that the default-motion test watches.
      writeFile(path, R"({"fps": 10, "curves": {"PARAM_ANGLE_X": [0, 10, 20]}})");
      motions.push_back(path);
    }
    // The table opens with a row of empty values before the 37 expression rows, so expression 0
    // takes its settings from the second element of the array.
    std::string rows = R"([{"TO_EYE_BLINK": "", "MOUTH_SYNC_RATE": ""})";
    for (int i = 1; i <= 39; ++i) {
      const std::string path = root + "expressions/f_" + std::to_string(i) + ".exp.json";
      // The two missing files keep their place in the list of paths but get no number when loaded:
      // f_4 is expression 3, f_6 is expression 4 and f_39 is expression 36.
      if (i != 5 && i != 20) writeFile(path, R"({"fadeIn": 0, "params": []})");
      emotions.push_back(path);
    }
    // Loaded expression n (0-based) has row n: blink off on 1, rates 2 on 2 and 0 on 3.
    for (int i = 0; i < 37; ++i) {
      rows += std::string(",{\"TO_EYE_BLINK\": ") + (i == 1 ? "0" : "1") +
              ", \"MOUTH_SYNC_RATE\": " + (i == 2 ? "2" : i == 3 ? "0" : "1") + "}";
    }
    ASSERT_TRUE(DataMaster::getInstance()->primeTable("master_story_emotions.json", rows + "]"));
    settings_ = FieldMap{{"moc", root + "girl1.moc"},  {"textures", textures},        {"motions", motions},
                         {"emotions", emotions},        {"pose", root + "pose.json"}, {"physics", root + "physics.json"}};
    // The flag lives in a shared object and the position test sets it to 1, so each test starts by
    // putting it back.
    DataUser::getInstance()->isWideScreen = 0;
  }
  void TearDown() override {
    DataMaster::getInstance()->clearCache();
    // A test's sink may hold references to its local variables, so it must not outlive the test.
    engine::setLogSink(nullptr);
  }

  Live2DSprite* make() {
    engine::Scene* scene = runScene();
    Live2DSprite* sprite = Live2DSprite::createDrawNode(settings_);
    scene->addChild(sprite);
    return sprite;
  }
  // Draws once before reading, so the value is the one the model was just drawn with. Each call
  // therefore also adds to what renderer_ has recorded.
  float drawnParam(Live2DSprite* sprite, const char* id) {
    sprite->onDraw(renderer_, engine::AffineTransform::identity());
    return sprite->getModel()->getParamFloat(id);
  }

  TempDir dir_;
  FieldMap settings_;
  RecordingRenderer renderer_;
};

}  // namespace

TEST_F(Live2DSpriteTest, missing_expressions_are_logged_and_skipped) {
  std::vector<std::string> lines;
  // The sink has to be in place before make(), because the missing files are reported while the
  // sprite is created.
  engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  Live2DSprite* sprite = make();
  EXPECT_EQ(sprite->getEmotionCount(), 37u);
  EXPECT_EQ(sprite->getMotionCount(), 16u);
  // One line each for expressions 5 and 20; the seven missing textures add none.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "NOT FOUND!!! EXP FILE  " + dir_.path() + "expressions/f_5.exp.json");
  sprite->startEmotion(36);
  EXPECT_EQ(sprite->getCurrentEmotion(), 36);
  EXPECT_EQ(sprite->getTexturePaths().size(), 2u);
  EXPECT_TRUE(sprite->getModel()->isPremultipliedAlpha());
}

TEST_F(Live2DSpriteTest, motion_and_expression_numbers_are_clamped) {
  Live2DSprite* sprite = make();
  struct Case { int asked; int started; };
  // Sixteen motions give the range 0 to 15, so -3 becomes 0, 100 becomes 15 and 7 stays.
  for (const Case c : {Case{-3, 0}, Case{100, 15}, Case{7, 7}}) {
    sprite->startMotion(c.asked);
    EXPECT_EQ(sprite->getCurrentMotion(), c.started) << c.asked;
  }
  sprite->startEmotion(-1);
  EXPECT_EQ(sprite->getCurrentEmotion(), 0);
  // The upper limit comes from the 37 expressions loaded, not the 39 listed, so 99 becomes 36.
  sprite->startEmotion(99);
  EXPECT_EQ(sprite->getCurrentEmotion(), 36);
}

TEST_F(Live2DSpriteTest, the_mouth_opens_by_level_times_sync_rate_up_to_fully) {
  Live2DSprite* sprite = make();
  struct Case { int emotion; float level; float mouth; };
  // The chosen expression supplies the rate: 0.8 * 2 = 1.6 is cut to 1, 0.25 * 2 gives 0.5, and a
  // rate of 0 keeps the mouth shut at any level.
  for (const Case c : {Case{0, 0.3f, 0.3f}, Case{2, 0.8f, 1.0f}, Case{2, 0.25f, 0.5f}, Case{3, 0.8f, 0.0f}}) {
    sprite->startEmotion(c.emotion);
    sprite->setMouthY(c.level);
    EXPECT_FLOAT_EQ(drawnParam(sprite, Live2DSprite::mouthOpenParam), c.mouth) << c.emotion << " " << c.level;
  }
  // Expression 0 has rate 1 and the level is still 0.8 from the last case, so a closed mouth can
  // only come from lipSyncOn being off.
  sprite->startEmotion(0);
  sprite->lipSyncOn = false;
  EXPECT_FLOAT_EQ(drawnParam(sprite, Live2DSprite::mouthOpenParam), 0.0f);
}

TEST_F(Live2DSpriteTest, an_expression_without_blink_keeps_the_eyes_open_until_one_with_blink) {
  Live2DSprite* sprite = make();
  sprite->startEmotion(1);
  EXPECT_FALSE(sprite->isEyeBlinkOn());
  float lowest = 1;
  // Twelve seconds at 60 fps, drawn on every frame; the minimum is kept because a blink is too
  // short to be caught by a single reading at the end.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    backend.stepFrames(1);
    lowest = std::min(lowest, drawnParam(sprite, "PARAM_EYE_L_OPEN"));
  }
  EXPECT_FLOAT_EQ(lowest, 1);
  sprite->startEmotion(0);
  EXPECT_TRUE(sprite->isEyeBlinkOn());
  int closedFrames = 0;
  for (int frame = 0; frame < 60 * 11; ++frame) {
    backend.stepFrames(1);
    closedFrames += drawnParam(sprite, "PARAM_EYE_L_OPEN") == 0 ? 1 : 0;
  }
  // Two blinks in eleven seconds, each shut for 50 ms: three frames at 60 fps.
  EXPECT_GE(closedFrames, 4);
  // Two blinks of three frames make six; 4 to 8 leaves each blink one frame more or less,
  // depending on where it falls between frames.
  EXPECT_LE(closedFrames, 8);
}

TEST_F(Live2DSpriteTest, the_default_motion_comes_back_when_the_others_have_run_out) {
  Live2DSprite* sprite = make();
  sprite->startMotion(3);
  // Four seconds, many times the length of motion 3, so it has certainly run out by the end.
  for (int frame = 0; frame < 240; ++frame) {
    backend.stepFrames(1);
    sprite->onDraw(renderer_, engine::AffineTransform::identity());
  }
  // The idle loop runs again: the angle keeps moving instead of freezing at the motion's end.
  const float a = drawnParam(sprite, "PARAM_ANGLE_X");
  backend.stepFrames(3);
  EXPECT_NE(drawnParam(sprite, "PARAM_ANGLE_X"), a);
  EXPECT_GT(renderer_.pictures, 0);
}

TEST_F(Live2DSpriteTest, positions_place_the_model_matrix) {
  Live2DSprite* sprite = make();
  // A reference to the model's own matrix, so the checks after each setL2DPosition see the new
  // values without fetching it again. Elements 0 and 5 are the scales, 12 and 13 the offsets.
  const auto& m = sprite->getModel()->getMatrix();
  EXPECT_NEAR(m[12], -0.425f, 1e-6);
  EXPECT_FLOAT_EQ(m[0], 0.925f / 1000);
  // The x scale times the aspect ratio 1136 / 640 = 1.775, so that the picture is not stretched on
  // the wide screen; the minus sign turns the y axis over.
  EXPECT_FLOAT_EQ(m[5], -0.925f * (1136.0f / 640.0f) / 1000);
  EXPECT_FLOAT_EQ(m[13], 1.1f);
  sprite->setL2DPosition(Live2DSprite::LEFT, 64);
  EXPECT_NEAR(m[12], -1.1f + 0.07499999f, 1e-6);
  // The height is a share of the 640 screen height added to the base offset: 64 / 640 + 1.1 = 1.2.
  EXPECT_FLOAT_EQ(m[13], 64.0f / 640 + 1.1f);
  sprite->setL2DPosition(Live2DSprite::OUT_OF_SCREEN, 0);
  // Out of screen is done by a huge shift to the left, not by hiding, so the node still counts as
  // visible.
  EXPECT_LT(m[12], -1e7);
  EXPECT_TRUE(sprite->isVisible());
  // The flag is read when a position is set, so it can change after the sprite was made, but must
  // be set before the call.
  DataUser::getInstance()->isWideScreen = 1;
  sprite->setL2DPosition(Live2DSprite::RIGHT, 0);
  const float k = 0.925f * 1136 / 1136;
  // With k = 0.925 this is 0.5 - 462.5 / 1136 - 0.025, about 0.068.
  EXPECT_NEAR(m[12], 0.5f - (1000 * k * 0.5f) / 1136 - 0.025, 1e-6);
}

TEST_F(Live2DSpriteTest, motions_and_expressions_start_by_their_file_and_an_unknown_file_starts_nothing) {
  Live2DSprite* sprite = make();
  // The path must be the one listed in the settings, folder included; motion numbers follow that
  // list, so m_4 is motion 4.
  sprite->startMotion(dir_.path() + "motions/m_4.mtn");
  EXPECT_EQ(sprite->getCurrentMotion(), 4);
  sprite->startMotion(dir_.path() + "motions/none.mtn");
  EXPECT_EQ(sprite->getCurrentMotion(), 4);
  // The second file is the second expression loaded: its row turns the blink off.
  sprite->startEmotion(dir_.path() + "expressions/f_2.exp.json");
  EXPECT_EQ(sprite->getCurrentEmotion(), 1);
  EXPECT_FALSE(sprite->isEyeBlinkOn());
  // This path is in the settings but had no file at load time, so it has no number and the current
  // expression stays.
  sprite->startEmotion(dir_.path() + "expressions/f_5.exp.json");
  EXPECT_EQ(sprite->getCurrentEmotion(), 1) << "a file that was never loaded";
}

TEST_F(Live2DSpriteTest, dark_draws_every_texture_at_seven_tenths_and_light_again_in_full) {
  Live2DSprite* sprite = make();
  sprite->setDark(true);
  sprite->onDraw(renderer_, engine::AffineTransform::identity());
  // 255 * 0.7 is about 178.5, and the cast drops the fraction, giving 178.
  EXPECT_EQ(renderer_.lastColor.r, static_cast<uint8_t>(255 * 0.7f));
  EXPECT_EQ(renderer_.lastColor.b, static_cast<uint8_t>(255 * 0.7f));
  sprite->setDark(false);
  sprite->onDraw(renderer_, engine::AffineTransform::identity());
  EXPECT_EQ(renderer_.lastColor.g, 255);
}

TEST_F(Live2DSpriteTest, a_reload_builds_the_model_and_its_textures_anew_at_the_centre) {
  Live2DSprite* sprite = make();
  // Moved away from the centre first, so that the return to CENTER is the work of the reload.
  sprite->setL2DPosition(Live2DSprite::LEFT, 64);
  // One of the two texture files goes, so a count of 1 afterwards proves that the files were
  // looked up again and not kept from the first load.
  std::filesystem::remove(dir_.path() + "texture_01.png");
  sprite->reload();
  EXPECT_EQ(sprite->getL2DPosition(), Live2DSprite::CENTER);
  // The same offsets as a newly made sprite has. The model is fetched again through getModel,
  // because the reload replaces it and an earlier pointer or matrix reference must not be used.
  EXPECT_NEAR(sprite->getModel()->getMatrix()[12], -0.425f, 1e-6);
  EXPECT_FLOAT_EQ(sprite->getModel()->getMatrix()[13], 1.1f);
  EXPECT_EQ(sprite->getTexturePaths().size(), 1u) << "the textures as they are now";
  EXPECT_TRUE(sprite->getModel()->isPremultipliedAlpha());
  EXPECT_EQ(sprite->getMotionCount(), 16u) << "the motions stay";
}
