/*
 * Builds a small story world on disk and in the master tables, then drives the player through it.
 * The constructor sets the user's state and writes what every story needs; primeMainStory() adds
 * one stage with a silent cue sheet, which writeVoices() can replace, and pushStory() opens the
 * player after that. The step and tap helpers act on the running scene, and label() and picture()
 * find only what is really shown. The user's data, the tables and the log sink are shared by the
 * process, so the destructor drops the tables and the sink.
 */
#include "StoryFixture.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NodeQuery.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "scenes/story/StoryCast.h"
#include "support/ImageFiles.h"
#include "support/WavFile.h"
#include "widgets/Live2DSprite.h"
#include "widgets/story/StoryBalloon.h"

namespace {

constexpr const char* kModel = R"({"canvas": {"width": 1000, "height": 1000},
  "parameters": [{"id": "PARAM_MOUTH_OPEN_Y"}, {"id": "PARAM_ANGLE_X", "min": -30, "max": 30}],
  "parts": [{"id": "body", "texture": 0, "x": 0, "y": 0, "width": 1000, "height": 1000}]})";

// Only girl2 gets a POSITION_Y other than 0, so a test can tell that the height came from the
// character's own row.
std::string settingsRow(const std::string& name, const std::string& model, int showUserName) {
  return R"({"NAME":")" + name + R"(","MODEL_NAME":")" + model +
         R"(","IMG_PREFIX":"name1","IS_SHOW_NAME":1,"IS_SHOW_USER_NAME":)" + std::to_string(showUserName) +
         R"(,"NAME_COLOR":"FF6699","TEXT_COLOR":"363636","NEXT_IMG":"next","POSITION_Y":)" +
         (model == "girl2" ? "40" : "0") +
         R"(,"NAME_X_B":0,"NAME_Y_B":0,"COMMENT_X_B":0,"COMMENT_Y_B":0,"NAME_X_M":0,"NAME_Y_M":0,)"
         R"("COMMENT_X_M":0,"COMMENT_Y_M":0,"NAME_X_S":0,"NAME_Y_S":0,"COMMENT_X_S":0,"COMMENT_Y_S":0})";
}

void prime(const std::string& name, const std::string& rows) {
  // The table needs an empty row ahead of the real ones: "[A,B]" becomes "[{},A,B]". An empty
  // array is handled apart, because the same splice would give "[{},]", which is not valid JSON.
  ASSERT_TRUE(DataMaster::getInstance()->primeTable(name, rows == "[]" ? "[{}]" : "[{}," + rows.substr(1))) << name;
}

}  // namespace

// The keys are bare "KEY":value pairs without braces, parted by commas. An empty string gives the
// base line, with no comma left hanging.
std::string scriptLine(const std::string& keys) {
  const std::string base =
      R"("CHARA_1":"","CHARA_2":"","CHARA_3":"","CHARA_EMO_1":1,"CHARA_EMO_2":1,"CHARA_EMO_3":1,)"
      R"("CHARA_MOVE_1":1,"CHARA_MOVE_2":1,"CHARA_MOVE_3":1,"TALK_ID":0,"NAME":"ナレーション","DETAIL":"",)"
      R"("SOUND":"","BG":"bg_room","BGM":"bgm_story","STILL":"")";
  // Later keys of a JSON object win: the test's keys replace the base ones.
  return "{" + base + (keys.empty() ? "" : "," + keys) + "}";
}

StoryFixture::StoryFixture() {
  // The sink holds this fixture's address, so it must be taken away before logs is destroyed.
  engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
  DataUser* user = DataUser::getInstance();
  user->isTutorialEnd = true;
  user->tutorialPhase = 0;
  user->storyMessageSpeed = 1;
  user->userVolumeVoice = 1;
  user->storyLineIndex = 0;
  user->isResumed = false;
  prime("master_story_settings.json", "[" + settingsRow("かなで", "girl1", 0) + "," + settingsRow("りん", "girl2", 0) +
                                          "," + settingsRow("default", "default", 1) + "]");
  std::string emotions = "[";
  // As many rows as there are expression files written below, 39; the comma goes before each row
  // but the first.
  for (int i = 1; i <= 39; ++i) emotions += std::string(i > 1 ? "," : "") + R"({"TO_EYE_BLINK":1,"MOUTH_SYNC_RATE":2})";
  prime("master_story_emotions.json", emotions + "]");
  const std::string live2d = writable.path() + "resource/image/story/live2d/";
  for (const char* girl : {"girl1", "girl2", "girl3"}) {
    writeFile(live2d + girl + ".moc", kModel);
    writeFile(live2d + girl + ".1024/texture_00.png", pngHeader(64, 64));
  }
  // Number 0 is the idle motion with a name of its own; 1 to 14 become m_01 to m_14, padded to two
  // digits.
  for (int m = 0; m <= 14; ++m) {
    const std::string name = m == 0 ? "motions/idle_01.mtn" : "motions/m_" + std::string(m < 10 ? "0" : "") + std::to_string(m) + ".mtn";
    writeFile(live2d + name, R"({"fps": 10, "curves": {"PARAM_ANGLE_X": [0, 10, 20]}})");
  }
  for (int f = 1; f <= 39; ++f) {
    writeFile(live2d + "expressions/f_" + std::string(f < 10 ? "0" : "") + std::to_string(f) + ".exp.json",
              R"({"fadeIn": 0, "params": []})");
  }
  writeFile(writable.path() + "resource/sound/ZuvoVarivod.acf", R"({"categories":[{"name":"VOICE"}]})");
  writeFile(writable.path() + "resource/image/bg/bg_room.png", pngHeader(1136, 640));
  writeFile(writable.path() + "resource/image/bg/bg1.png", pngHeader(1136, 640));
  for (const char* size : {"big", "midium", "small"}) {
    for (const char* side : {"left", "right"}) {
      // The name1 prefix is the IMG_PREFIX of the settings rows, so each size and side of balloon
      // finds its picture.
      writeFile(writable.path() + "resource/image/story/name1" + size + "_" + side + ".png", pngHeader(500, 180));
    }
  }
  writeFile(writable.path() + "resource/image/story/next.png", pngHeader(40, 40));
}

StoryFixture::~StoryFixture() {
  engine::Director::getInstance()->reset();
  engine::setLogSink(nullptr);
  DataMaster::getInstance()->clearCache();
}

void StoryFixture::primeMainStory(const std::string& scriptRows) {
  prime("master_main_new_story.json",
        R"([{"ID":1,"STORY":1,"STAGE":1,"TITLE":"はじまり","STORY_CSV":"story_main_1_1","VOICE":"",)"
        R"("OPEN_DISC_NUM":0,"REWARD_ITEMTYPE":0,"REWARD_ITEMID":2,"REWARD_ITEMNUM":5}])");
  prime("master_story_main_1_1.json", scriptRows);
  DataUser* user = DataUser::getInstance();
  user->userMainStoryStatus_insert({{"ID", 1}, {"STORY_ID", 1}, {"STAGE_ID", 1}, {"STATUS", 1},
                                    {"SYSTEM_FIRST_TIME", 1}, {"SYSTEM_ACCESS_TIME", 1}});
  user->storyKind = 0;
  user->mainStoryId = 1;
  user->mainStageId = 1;
  // A sheet without cues still has to exist; a test that wants voices calls writeVoices() after
  // this.
  writeVoices({});
}

// Writes one tone per cue and a sheet that lists them with ids counted from 0. The cue's name is
// also its file name, so names must differ within a sheet.
void StoryFixture::writeVoices(const std::vector<std::pair<std::string, double>>& cues) {
  const std::string folder = writable.path() + "resource/story/" + kVoiceName + "/";
  std::string sheet = R"({"cues":[)";
  for (size_t i = 0; i < cues.size(); ++i) {
    writeFile(folder + cues[i].first + ".wav", makeWav(cues[i].second, 440));
    sheet += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"name":")" + cues[i].first +
             R"(","file":")" + cues[i].first + R"(.wav","category":"VOICE"})";
  }
  writeFile(folder + kVoiceName + ".acb", sheet + "]}");
}

GameStoryScene* StoryFixture::pushStory() {
  // Kept so that a test can check that this very screen is running again once the story closes.
  below = runRecordingScreen();
  Manager::pushScene(41);
  settle(1);
  return story();
}

// Is nullptr as soon as another screen runs, which is why the waits test it before reading the
// state.
GameStoryScene* StoryFixture::story() const { return dynamic_cast<GameStoryScene*>(Base::getRunningBase()); }

void StoryFixture::stepUntilTyped() {
  ASSERT_TRUE(backend.stepUntil([this] { return story() && story()->lineState == GameStoryScene::kWaitingTap; }, 600));
}

void StoryFixture::tapScreen() { backend.tap({568, 320}); }

// Goes through the running player, so call it only while the story is open.
Live2DSprite* StoryFixture::model(const std::string& name) const { return story()->cast().model(name); }

int StoryFixture::mainStatus() const {
  return fieldOf(DataUser::getInstance()->userMainStoryStatus_get(1, 1), "STATUS").asInt();
}

namespace {

// A node's own flag says nothing of its parents, so the whole chain up to the root has to be
// visible.
bool isShown(engine::Node* node) {
  for (engine::Node* at = node; at; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return true;
}

}  // namespace

engine::Node* StoryFixture::label(const std::string& text) const {
  return engine::findNode(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
    auto* shown = dynamic_cast<engine::Label*>(node);
    // The whole text must match: "1" does not find "10".
    return shown && shown->getString() == text && isShown(node);
  });
}

engine::Node* StoryFixture::picture(const std::string& fileEnd) const {
  return engine::findNode(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // A sprite may have no texture, so that is ruled out before the name is read.
    if (!sprite || !sprite->getTexture() || !isShown(node)) return false;
    const std::string& name = sprite->getTexture()->getName();
    // Only the end is compared, so the folder the file was found in does not matter. Give enough
    // of the path to tell pictures with like names apart.
    return name.ends_with(fileEnd);
  });
}

void StoryFixture::tap(engine::Node* node) {
  ASSERT_NE(node, nullptr);
  // The world box already includes the parents' positions, so its centre is the point on the
  // screen to touch.
  const engine::Rect box = node->getWorldBoundingBox();
  backend.tap({box.getMidX(), box.getMidY()});
}

bool StoryFixture::logged(const std::string& line) const {
  return std::find(logs.begin(), logs.end(), line) != logs.end();
}
