/*
 * Runs one story from the resource check to the pop. onEnter() either starts at once or waits for
 * the download event, and both ways meet in initialize(), which builds everything once. After that
 * update() and onTouchBegan() move lineState from the countdown through typing to waiting for a
 * tap, while setUpDetail() presents the line at lineIndex. Name-input and movie lines leave that
 * loop; eventFromView() resumes it and advances lineIndex itself. DataUser::storyLineIndex mirrors
 * the line shown until exit() sets it back to 0.
 */
#include "scenes/story/GameStoryScene.h"

#include <regex>

#include "core/CRIUtil.h"
#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "scenes/story/StoryCast.h"
#include "widgets/NodeCommonMovieAnim.h"
#include "widgets/story/StoryBalloon.h"
#include "widgets/story/StoryText.h"

namespace {

constexpr const char* kProjectSettings = "sound/ZuvoVarivod.acf";
constexpr const char* kSkipImage = "image/story/btn_skip.png";
constexpr const char* kWideBackdrop = "image/bg/bg_x0.png";
constexpr const char* kFallbackBackground = "image/bg/bg1.png";
constexpr const char* kNamePopup = "image/tutorial/popup_name.png";
constexpr const char* kNameFieldImage = "image/btn_dmy.png";
constexpr const char* kNameFont = "FOT-HummingStd-E.otf";
constexpr const char* kNamePlaceholder = "名前を入力してください";
constexpr const char* kNameOkImage = "image/system/btn_ok1.png";
constexpr float kSkipShiftX = 493;
constexpr float kSkipWideDrop = 30;
constexpr float kSkipLift = 290;
constexpr float kNamePopupLift = 50;
constexpr engine::Size kNameFieldSize{336, 50};
constexpr float kNameFieldY = 124;
constexpr float kNameOkY = -50;
constexpr int kNameFontSize = 24;
constexpr int kNamePartsZ = 2;
// Compared with a strict greater-than while the tutorial is unfinished: phase 2 still hides the
// skip button, phase 3 shows it.
constexpr int kLastTutorialPhaseWithoutSkip = 2;

bool exists(const std::string& path) { return !engine::FileUtils::getInstance().fullPathForFilename(path).empty(); }

// Resource names come from master data and become folder names and download addresses.
bool isPlainName(const std::string& name) {
  // The match covers the whole string and needs at least one character: personal_1_1 passes, while
  // a dot, a slash or a space anywhere refuses the name. Being static, the pattern is compiled
  // only once.
  static const std::regex plain("[A-Za-z0-9_-]+");
  return std::regex_match(name, plain);
}

}  // namespace

engine::Scene* GameStoryScene::createScene() { return createSceneWith<GameStoryScene>(); }

GameStoryScene::GameStoryScene() = default;

GameStoryScene::~GameStoryScene() {
  // The listener's callback holds a bare this, so it must be deregistered before the scene is
  // gone. It is null when initialize() never ran.
  if (touchListener_) engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
  if (moviePanel) moviePanel->removeFromParent();
  if (backdrop_) backdrop_->removeFromParent();
  engine::log("CLEAR-------");
}

bool GameStoryScene::init() { return Base::init(); }

void GameStoryScene::onEnter() {
  Base::onEnter();
  // A repeated onEnter() must not read the selection again or request the download a second time.
  if (isEntered_) return;
  isEntered_ = true;
  stage_ = StoryStage::selected();
  resourceName_ = stage_.resourceName();
  if (!isPlainName(resourceName_)) {
    // Nothing to download: the story plays without its voices.
    engine::logWarning("story resource name refused: %s", resourceName_.c_str());
    initialize();
  } else if (engine::FileUtils::getInstance().isFileExist(Manager::getPathServerStory(resourceName_))) {
    initialize();
  } else {
    DataServer::getInstance()->requestStory(resourceName_);
  }
}

// The order counts: setUpUi() preloads models from the script that initValues() reads, and touches
// and updates are switched on last because their handlers use cast_ and balloon_. The guard lets a
// second completion event pass without effect.
void GameStoryScene::initialize() {
  if (isInitialized_) return;
  isInitialized_ = true;
  initValues();
  setUpUi();
  CRIUtil::initilaize();
  CRIUtil::loadAudio(Manager::getPathServerSound(kProjectSettings),
                     isPlainName(resourceName_) ? Manager::getPathServerStory(resourceName_) : std::string());
  // Marked before the first line appears, so a story that is skipped counts as read too.
  stage_.markRead();
  CRIUtil::setVolume(DataUser::getInstance()->userVolumeVoice);
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
  scheduleUpdate();
}

void GameStoryScene::initValues() {
  script_ = StoryScript::fromRows(stage_.scriptRows());
  // Starts at the stored line: 0 after a normal exit(), otherwise the last one setUpDetail()
  // recorded.
  lineIndex = DataUser::getInstance()->storyLineIndex;
  lineState = kWaitingFirstLine;
  startCountdown = kStartFrames;
  currentBg.clear();
  voicePlaybackId = 0;
  isMovie = false;
}

void GameStoryScene::setUpUi() {
  const engine::Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
  // The backdrop is made for every nonzero mode and added before the background at the same z, so
  // it lies behind it. It has no picture until playLine() shows the first line.
  if (DataUser::getInstance()->isWideScreen != 0) {
    backdrop_ = engine::Sprite::create();
    backdrop_->setPosition(centre);
    addChild(backdrop_, 0);
  }
  background = engine::Sprite::create();
  background->setPosition(centre);
  addChild(background, 0);
  engine::LayerColor* models = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(models, kModelLayerZ);
  cast_ = std::make_unique<StoryCast>(models);
  cast_->preload(script_);
  balloon_ = std::make_unique<StoryBalloon>(this, visibleSize);
  addSkipButton();
}

void GameStoryScene::addSkipButton() {
  const DataUser* user = DataUser::getInstance();
  // Mode 1 hangs the button from the top edge, the others measure from the centre. At a height of
  // 640 both give y = 610 (640 - 30 and 320 + 290); at 768 they part, 738 against 674.
  positionTable["btn_skip"] = user->isWideScreen == 1
                                  ? engine::Vec2(visibleSize.width / 2 + kSkipShiftX, visibleSize.height - kSkipWideDrop)
                                  : engine::Vec2(visibleSize.width / 2 + kSkipShiftX, visibleSize.height / 2 + kSkipLift);
  skipButton = ui::imageButton(Manager::getPathServerImage(kSkipImage), [this](engine::Ref* sender) { menu1Callback(sender); });
  skipButton->setPosition(gcp("btn_skip"));
  addChild(skipButton, kSkipZ);
  skipButton->setVisible(user->isTutorialEnd || user->tutorialPhase > kLastTutorialPhaseWithoutSkip);
}

void GameStoryScene::menu1Callback(engine::Ref* sender) {
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  exit();
}

// Presents the line at lineIndex from its beginning. A resume calls it again for the same line, so
// every step has to bear repeating.
void GameStoryScene::setUpDetail() {
  // A start beyond the script, an empty script, or the end reached after a movie or a name
  // input: there is no line to show, and the story ends once.
  if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= script_.size()) {
    exit();
    return;
  }
  balloon_->clearText();
  DataUser::getInstance()->storyLineIndex = lineIndex;
  const StoryLine& line = script_[static_cast<size_t>(lineIndex)];
  playLine(line);
  // placeLine() puts the characters on stage first; the slots it reports as occupied then decide
  // where the balloon goes.
  showBalloon(line, cast_->placeLine(line));
  if (line.kind == StoryLine::Kind::NameInput) {
    // With the tutorial done the name is not asked for again and the next line follows at once.
    // The skipped line's sound, background and music were already applied by playLine(). The
    // recursion ends at the bounds check above if no line is left.
    if (DataUser::getInstance()->isTutorialEnd) {
      ++lineIndex;
      setUpDetail();
      return;
    }
    balloon_->hideBalloon();
    engine::log("名前入力！ %s", line.detail.c_str());
    showInputName();
    balloon_->moveArrowAway();
  } else if (line.kind == StoryLine::Kind::Movie) {
    balloon_->hideBalloon();
    engine::log("ムービー再生！ %s", line.detail.c_str());
    showMovie();
    balloon_->moveTextAway();
    // Makes onTouchBegan() refuse touches, so a tap cannot advance the script until onEndMovieAnim
    // arrives.
    isMovie = true;
  }
}

void GameStoryScene::playLine(const StoryLine& line) {
  // The old voice has to be stopped before its id is overwritten, or nothing could address it any
  // more.
  CRIUtil::stopAudio(voicePlaybackId);
  voicePlaybackId = CRIUtil::playAudioByName(line.sound, 0);
  CRIUtil::resumeAudio();
  if (backdrop_ && !isBackdropShown_) {
    isBackdropShown_ = true;
    backdrop_->setTexture(Manager::getPathServerImage(kWideBackdrop));
  }
  showBackground(line.bg);
  if (line.stopsMusic()) {
    Manager::pauseBGM();
  } else {
    Manager::playBGM(line.bgm, false, true);
  }
}

void GameStoryScene::showBackground(const std::string& name) {
  if (name == currentBg) return;
  // Records the name asked for even when the fallback picture is used, so following lines with the
  // same missing background do not search for the file again.
  currentBg = name;
  const std::string path = Manager::getPathServerImage("image/bg/" + name + ".png");
  background->setTexture(exists(path) ? path : Manager::getPathServerImage(kFallbackBackground));
}

void GameStoryScene::showBalloon(const StoryLine& line, int occupiedSlots) {
  const DataUser* user = DataUser::getInstance();
  StoryBalloon::Line shown;
  shown.detail = line.detail;
  shown.name = line.name;
  shown.settings = DataMaster::getInstance()->getCommentSettings(line.name);
  shown.place = storytext::balloonPlace(occupiedSlots, line.talkId, visibleSize.width);
  // Read afresh for each line, so a name entered earlier in the script is used from the next line
  // on.
  shown.userName = fieldOf(DataUser::getInstance()->userInfo_get(), "USER_NAME").asString();
  shown.messageSpeed = user->storyMessageSpeed;
  balloon_->showLine(shown);
}

void GameStoryScene::update(float) {
  if (lineState == kLeaving) return;
  DataUser* user = DataUser::getInstance();
  if (user->isResumed) {
    // Back from the background: the line starts again, voice and typing.
    user->isResumed = false;
    setUpDetail();
    return;
  }
  if (lineState == kWaitingFirstLine) {
    // Counts down one per frame: from 30, thirty updates only decrement and the 31st shows the
    // first line.
    if (startCountdown >= 1) {
      --startCountdown;
    } else {
      // Set before the call, because setUpDetail() may end in exit(), whose kLeaving must not be
      // overwritten.
      lineState = kTyping;
      setUpDetail();
    }
  }
  // Passes only once per line, so the arrow is not shown anew on every frame while the player
  // reads.
  if (lineState == kTyping && balloon_->isTyped()) {
    lineState = kWaitingTap;
    balloon_->showArrow();
  }
  cast_->lipSync(voicePlaybackId);
}

bool GameStoryScene::onTouchBegan(engine::Touch*, engine::Event*) {
  if (isMovie) return false;
  // A tap during typing is claimed but does nothing; it does not complete the text early.
  if (lineState == kWaitingTap) nextLine();
  return true;
}

void GameStoryScene::nextLine() {
  ++lineIndex;
  if (static_cast<size_t>(lineIndex) < script_.size()) {
    lineState = kTyping;
    setUpDetail();
  } else {
    exit();
  }
}

void GameStoryScene::showInputName() {
  // A resume during the input runs setUpDetail() again; the open form stays, with what was typed
  // so far, instead of a second one being stacked on it.
  if (nameInputLayer) return;
  nameInputLayer = engine::LayerColor::create({0, 0, 0, 0}, visibleSize.width, visibleSize.height);
  addChild(nameInputLayer, kOverlayZ);
  popup::addTouchBarrier(nameInputLayer, popup::kBarrierLogLine);
  engine::Sprite* frame = engine::Sprite::create(Manager::getPathServerImage(kNamePopup));
  frame->setPosition(visibleSize.width / 2, visibleSize.height / 2 + kNamePopupLift);
  nameInputLayer->addChild(frame);
  const float middle = frame->getContentSize().width / 2;
  nameField = engine::EditBox::create(kNameFieldSize, Manager::getPathServerImage(kNameFieldImage));
  nameField->setFont(kNameFont, kNameFontSize);
  nameField->setPlaceholderFont(kNameFont, kNameFontSize);
  nameField->setFontColor(engine::Color3B{255, 255, 255});
  nameField->setPlaceholderFontColor(engine::Color3B{255, 255, 255});
  nameField->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  nameField->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
  nameField->setDelegate(this);
  nameField->setPosition(middle, kNameFieldY);
  nameField->setPlaceHolder(kNamePlaceholder);
  nameField->setMaxLength(kNameMaxLength);
  frame->addChild(nameField, kNamePartsZ);
  nameField->openKeyboard();
  engine::Node* ok = ui::imageButton(Manager::getPathServerImage(kNameOkImage), [this](engine::Ref* sender) { onNameEdit(sender); });
  ok->setPosition(middle, kNameOkY);
  frame->addChild(ok, kNamePartsZ);
}

void GameStoryScene::onNameEdit(engine::Ref* sender) {
  const std::string typed = nameField ? nameField->getText() : std::string();
  // Blank input is ignored and the form stays open. Trimming serves this test only: the name is
  // stored and sent as typed.
  if (Manager::trim(typed).empty()) return;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  DataUser* user = DataUser::getInstance();
  FieldMap info = user->userInfo_get();
  info["USER_NAME"] = typed;
  // The local record is updated before the server answers; the form closes only when
  // onCheckUserRegComplete arrives.
  user->userInfo_update(info);
  DataServer::getInstance()->checkUserRegWithName(typed);
}

void GameStoryScene::showMovie() {
  if (moviePanel) return;
  moviePanel = NodeCommonMovieAnim::createWithParent(this, {{"MOVIE_TYPE", NodeCommonMovieAnim::kStoryMovie}});
  if (moviePanel) addChild(moviePanel, kOverlayZ);
}

void GameStoryScene::eventFromView(std::string name, engine::Ref*) {
  if (name == "onRequestResourceComplete") {
    initialize();
  } else if (name == "onEndMovieAnim") {
    // The flag and the panel pointer are cleared before setUpDetail(), since the next line may be
    // a movie too: it sets the flag again, and showMovie() returns early while a panel is held.
    isMovie = false;
    if (moviePanel) moviePanel->removeFromParent();
    moviePanel = nullptr;
    ++lineIndex;
    setUpDetail();
  } else if (name == "onCheckUserRegComplete") {
    if (nameInputLayer) nameInputLayer->removeFromParent();
    // The text field is a child of this layer and goes with it, so both pointers are dropped
    // before the next line is set up, which may open a new form.
    nameInputLayer = nullptr;
    nameField = nullptr;
    ++lineIndex;
    setUpDetail();
    skipButton->setVisible(true);
  } else if (name == "onEndStory") {
    engine::log("GameStoryScene onEndStory");
  }
}

void GameStoryScene::exit() {
  // Skip button, last tap and setUpDetail() can all lead here; a second pass would pop the scene
  // below as well.
  if (isLeaving) return;
  lineState = kLeaving;
  isLeaving = true;
  // initValues() reads this index, so without the reset the next story would begin in the middle.
  DataUser::getInstance()->storyLineIndex = 0;
  CRIUtil::stopAll();
  CRIUtil::unloadAudio();
  // The pop releases this scene; it lives on until the frame ends.
  retain();
  Manager::popScene();
  autorelease();
}
