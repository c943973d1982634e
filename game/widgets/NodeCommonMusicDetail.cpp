/*
 * Builds a popup for one song with two views that share a frame: the information, laid out at
 * once, and the lyrics, laid out when they are first needed. The first onEnter sums the song's
 * clears and builds the panel; that sum decides whether the lyrics tab reacts. Opening the lyrics
 * switches the tabs first and then looks for the page pictures, requesting one missing page per
 * call of checkLyricsImage and swapping the views once none is missing. isLyricsShown holds the
 * chosen tab (0 information, 1 lyrics), which can be ahead of what is visible while pages are
 * still loading.
 */
#include "widgets/NodeCommonMusicDetail.h"

#include <algorithm>

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/OpenURL.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextFormat.h"
#include "framework/Base.h"
#include "framework/OverlayTags.h"
#include "framework/PopupFrame.h"
#include "framework/Ui.h"
#include "net/DataServer.h"
#include "widgets/live/SelectParts.h"
#include "widgets/story/StoryListFrame.h"

namespace {
constexpr int kLyricsTask = 2;
constexpr int kUiZ = 2;
constexpr int kScrollZ = 3;
constexpr float kFrameWidth = 722;
constexpr float kFrameDrop = 211;
constexpr float kDiscWidth = 220;
constexpr float kCreditHeight = 230;
constexpr float kLyricsWidth = 560;
constexpr float kLyricsHeight = 250;
constexpr float kButtonDrop = 250;
constexpr float kButtonSpread = 100;
constexpr const char* kLyricsFolder = "image/chara/large/";
// Paired with kDayNames by index, so both arrays need the same length and the same order from
// Monday to Sunday.
constexpr const char* kDayFlags[] = {"OPEN_MON", "OPEN_TUE", "OPEN_WED", "OPEN_THU", "OPEN_FRI", "OPEN_SAT", "OPEN_SUN"};
constexpr const char* kDayNames[] = {"月", "火", "水", "木", "金", "土", "日"};
constexpr engine::Color4B kTitleOutline{0, 46, 70, 255};
constexpr engine::Color4B kTitleShadow{0, 36, 53, 255};
// The lyrics' lock note: a light red, for the frame's night blue behind it.
constexpr const char* kLockNoteRed = "ff7070";

void setTab(engine::Node* tab, const std::string& image) {
  ui::setButtonImage(ui::buttonItem(tab), Manager::getPathServerImage(image));
}
}  // namespace

NodeCommonMusicDetail* NodeCommonMusicDetail::createWithParent(Base* scene, FieldMap params) {
  auto* panel = createForScene<NodeCommonMusicDetail>(scene);
  if (panel) panel->params_ = std::move(params);
  return panel;
}

void NodeCommonMusicDetail::onEnter() {
  BaseNode::onEnter();
  if (isBuilt_) return;
  isBuilt_ = true;
  getSize();
  initValues();
  setUpUi();
}

void NodeCommonMusicDetail::initValues() {
  musicId = fieldOf(params_, "MUSIC_ID").asInt();
  clearCount = 0;
  // A song can have several records, and the lyrics count clears over all of them: records with 4
  // and 6 clears together reach the 10 that open the lyrics.
  for (const FieldMap& record : DataUser::getInstance()->userMusic_get_by_musicid(musicId)) {
    clearCount += fieldOf(record, "CELAR_COUNT").asInt();
  }
}

bool NodeCommonMusicDetail::hasStoreLink(const std::string& address) {
  return !address.empty() && address != "0" && address != "0.0000000";
}

// Joins the names with commas and adds the prefix last, so a row without a set flag gives an empty
// string that addDays can test. With OPEN_MON and OPEN_WED at 1 the result is "配信日：月,水".
std::string NodeCommonMusicDetail::dayText(const FieldMap& dailyRow) {
  std::string days;
  for (size_t i = 0; i < std::size(kDayFlags); ++i) {
    if (fieldOf(dailyRow, kDayFlags[i]).asInt() != 1) continue;
    days += (days.empty() ? "" : ",") + std::string(kDayNames[i]);
  }
  return days.empty() ? days : "配信日：" + days;
}

void NodeCommonMusicDetail::setUpUi() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  // The screen below is dimmed twice: by the popup's layer and by the panel's own.
  engine::LayerColor* dim = engine::LayerColor::create(popup::kDimColor, w, h);
  addChild(dim, overlay::kPopupZ, overlay::kMusicDetailTag);
  popup::addTouchBarrier(dim);
  contentLayer = engine::Layer::create();
  contentLayer->setContentSize({w, h});
  dim->addChild(contentLayer);
  const FieldMap song = DataMaster::getInstance()->getMusic(musicId);
  storeUrl = fieldOf(song, "STORE_ANDROID").asString();
  lyricsPageCount = fieldOf(song, "LYRICS").asInt();
  engine::Node* frame = storylist::addPicture(contentLayer, "image/live/frame_musicinfo.png", {w / 2, h / 2});
  // Disc and credits go into a layer of their own, so that the lyrics can replace them while
  // frame, title, tabs and buttons stay visible.
  infoLayer = engine::Layer::create();
  contentLayer->addChild(infoLayer);
  addInfo(frame);
  const bool wide = DataUser::getInstance()->isWideScreen == 1;
  // The positions must be in the table before addLyricsTabs and addDays run, since both look
  // theirs up by these keys.
  positionTable.clear();
  positionTable["option_pos"] = wide ? engine::Vec2{125, 0} : engine::Vec2{0, 0};
  positionTable["daily_lbl"] = wide ? engine::Vec2{-40, 36} : engine::Vec2{0, h / 2 - 320};
  if (lyricsPageCount > 0) addLyricsTabs();
  addDays();
  addButtons();
  // Only the content is scaled in; the dimming layer around it is left at full size.
  popup::scaleIn(contentLayer);
}

void NodeCommonMusicDetail::addInfo(engine::Node* frame) {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  const FieldMap song = DataMaster::getInstance()->getMusic(musicId);
  engine::Node* disc = storylist::addPicture(infoLayer, engine::formatText("image/music/img_disc%d.png", musicId),
                                             {(w - kFrameWidth) / 2 + 198, h / 2 - kFrameDrop + 176});
  // Brings the disc to a width of 220 whatever the picture's size: one 440 wide gets 0.5. The
  // check keeps an empty picture from dividing by zero.
  if (disc->getContentSize().width > 0) disc->setScale(kDiscWidth / disc->getContentSize().width);
  engine::Label* credit = Manager::getCommonLbl(20);
  credit->setLineHeight(29);
  credit->setDimensions(w - 200, 0);
  credit->setString(fieldOf(song, "CREDIT").asString());
  // The holder is never lower than the scroll window. A credit text 100 high sits in a holder 230
  // high at y 130, so a short text starts at the top of the window; a longer one makes the holder
  // grow and can be scrolled.
  const float creditHeight = std::max(credit->getContentSize().height, kCreditHeight);
  engine::Node* holder = engine::Node::create();
  holder->setContentSize({500, creditHeight});
  credit->setPosition(0, creditHeight - credit->getContentSize().height);
  holder->addChild(credit);
  infoLayer->addChild(ui::scrollWindow(holder, {w - 200, kCreditHeight}, {w / 2 - 34, h / 2 - 154}), kScrollZ);
  storylist::addPicture(frame, selectparts::typeIcon(fieldOf(song, "TYPE").asInt()), {54, 348});
  engine::Label* title = Manager::getCommonLbl(26);
  title->setDimensions(500, 35);
  title->enableOutline(kTitleOutline, 2);
  title->enableShadow(kTitleShadow, {1, -1}, 2);
  title->setAdditionalKerning(0);
  title->setString(fieldOf(song, "TITLE").asString());
  title->setPosition(78, 331);
  frame->addChild(title);
}

void NodeCommonMusicDetail::addLyricsTabs() {
  const float h = visibleSize.height;
  const float x = gcp("option_pos").x;
  // Both tabs hang on contentLayer, not on infoLayer, because they must survive the switch that
  // hides the information.
  infoTab = storylist::addButton(contentLayer, "image/live/btn_info1_on.png", {x + 730, h / 2 + 160},
                                 [this](engine::Ref* sender) { onMusicDetail(sender); }, kUiZ);
  lyricsTab = storylist::addButton(contentLayer, "image/live/btn_info2_off.png", {x + 850, h / 2 + 160},
                                   [this](engine::Ref* sender) {
                                     // Below the limit the tab is still drawn but a tap does
                                     // nothing, not even a sound. The note added further down
                                     // tells why: with 7 clears it asks for 3 more.
                                     if (clearCount >= kLyricsClears) onLyrics(sender);
                                   },
                                   kUiZ);
  if (clearCount >= kLyricsClears) return;
  engine::Label* note = Manager::getCommonLbl(14);
  note->setTextColor(Manager::hexToColor(kLockNoteRed, 255));
  note->setDimensions(x + 894, h / 2 + 130);
  note->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  note->setString(engine::formatText("※あと%d回クリアで歌詞開放", kLyricsClears - clearCount));
  note->setPosition(0, 0);
  contentLayer->addChild(note, kUiZ);
}

void NodeCommonMusicDetail::addDays() {
  const DataUser* user = DataUser::getInstance();
  // The days matter for live type 1 alone; for other types the daily row isn't even read. A row
  // without days adds no empty label.
  if (user->liveType != 1) return;
  const std::string days = dayText(DataMaster::getInstance()->getMusicTitleDaily(musicId, user->selectedDifficulty));
  if (days.empty()) return;
  engine::Label* label = Manager::getCommonLbl(20);
  label->setDimensions(visibleSize.width - 18, 35);
  label->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
  label->setString(days);
  label->setPosition(gcp("daily_lbl"));
  contentLayer->addChild(label, kUiZ);
}

void NodeCommonMusicDetail::addButtons() {
  const float w = visibleSize.width;
  const float y = visibleSize.height / 2 - kButtonDrop;
  const bool buyable = hasStoreLink(storeUrl);
  // The close button stands in the middle when it is alone and moves 100 to the left when the buy
  // button takes the place 100 to the right.
  storylist::addButton(contentLayer, "image/live/btn_info_close.png", {buyable ? w / 2 - kButtonSpread : w / 2, y},
                       [this](engine::Ref*) {
                         Manager::playSE(Manager::kSePositive, false);
                         parentScene->closeMusicDetailPopup();
                       },
                       kUiZ, overlay::kPopupButtonTag);
  if (!buyable) return;
  storylist::addButton(contentLayer, "image/live/btn_info_buy.png", {w / 2 + kButtonSpread, y},
                       [this](engine::Ref*) {
                         Manager::playSE(Manager::kSePositive, false);
                         engine::openURL(storeUrl);
                       },
                       kUiZ, overlay::kPopupButtonTag);
}

void NodeCommonMusicDetail::onMusicDetail(engine::Ref* sender) {
  // A tap on the tab that is already chosen is ignored, so it neither plays the sound nor swaps
  // pictures again.
  if (isLyricsShown != 1) return;
  showTabs(false, sender);
  infoLayer->setVisible(true);
  // The lyrics layer is still null when the player comes back before the pages were complete.
  if (lyricsLayer) lyricsLayer->setVisible(false);
}

void NodeCommonMusicDetail::onLyrics(engine::Ref* sender) {
  if (isLyricsShown != 0) return;
  // Must come before checkLyricsImage, which shows the lyrics only if isLyricsShown is already 1.
  // Until then the information stays visible under the switched tabs.
  showTabs(true, sender);
  checkLyricsImage();
}

void NodeCommonMusicDetail::showTabs(bool lyrics, engine::Ref* sender) {
  isLyricsShown = lyrics ? 1 : 0;
  Manager::playSE(Manager::kSePositive, false);
  btnEffect(dynamic_cast<engine::Node*>(sender));
  setTab(infoTab, lyrics ? "image/live/btn_info1_off.png" : "image/live/btn_info1_on.png");
  setTab(lyricsTab, lyrics ? "image/live/btn_info2_on.png" : "image/live/btn_info2_off.png");
}

std::string NodeCommonMusicDetail::pagePath(int page) const { return Manager::getPathServerLyricsImage(musicId, page); }

void NodeCommonMusicDetail::checkLyricsImage() {
  auto& files = engine::FileUtils::getInstance();
  files.createDirectory(files.getWritablePath() + "resource/" + kLyricsFolder);
  // Pages count from 1. The loop stops at the first missing one, so a call sends at most one
  // request, and the check has to be called again after each arrival. Page 3 of song 12 is
  // requested as "music12_3".
  for (int page = 1; page <= lyricsPageCount; ++page) {
    // An empty page counts as missing.
    if (files.getFileSize(pagePath(page)) > 0) continue;
    // Set before the request goes out, so the scene already knows what to do next when the
    // download ends.
    parentScene->afterDownloadTask = kLyricsTask;
    DataServer::getInstance()->requestImage(engine::formatText("music%d_%d", musicId, page), kLyricsFolder);
    return;
  }
  // The pages may arrive after the player went back to the information tab.
  if (isLyricsShown != 1) return;
  // Safe to build only here, after the loop found each page: the layer is made once and kept, so a
  // page missing at that moment would stay missing from it.
  setUpUiLater();
  infoLayer->setVisible(false);
  lyricsLayer->setVisible(true);
}

void NodeCommonMusicDetail::setUpUiLater() {
  if (lyricsLayer) return;
  lyricsLayer = engine::Layer::create();
  contentLayer->addChild(lyricsLayer);
  std::vector<engine::Node*> pages;
  float total = 0;
  for (int page = 1; page <= lyricsPageCount; ++page) {
    if (!engine::FileUtils::getInstance().isFileExist(pagePath(page))) continue;
    engine::Node* picture = ui::sprite(pagePath(page));
    picture->setAnchorPoint({0, 1});
    total += picture->getContentSize().height;
    pages.push_back(picture);
  }
  engine::Node* holder = engine::Node::create();
  holder->setContentSize({kLyricsWidth, std::max(total, kLyricsHeight)});
  // Pages are stacked downwards from the total height, each placed by its top left corner. Two
  // pages 400 and 300 high give a total of 700 and stand at y 700 and y 300.
  float top = total;
  for (engine::Node* picture : pages) {
    picture->setPosition(0, top);
    top -= picture->getContentSize().height;
    holder->addChild(picture);
  }
  engine::ScrollView* view = ui::scrollWindow(holder, {kLyricsWidth, kLyricsHeight}, {visibleSize.width / 2 - 294, 156});
  view->setScrollBarColor({255, 255, 255});
  lyricsLayer->addChild(view, kScrollZ);
}
