// TitleScene: a player's store that cannot be read (random bytes, a cut file, another
// program's file). Nothing is written to it and nothing replaces it unasked: it is kept beside
// under a name with its time, the player is told, and the title holds until the player brings
// the data back with a transfer code (where the title offers the code entry) or chooses to
// start anew. The server's backup comes back through support, with the user id and PIN the
// game showed.
#include "core/AppData.h"
#include "data/user/DataUser.h"
#include "engine/Log.h"
#include "scenes/entry/TitleScene.h"

namespace {

constexpr int kNoticeKind = 0;
// Kept under the broken store's key when there was no file to keep.
constexpr const char* kNoStoreFile = "-";
constexpr int kQuestionKind = 1;

}  // namespace

bool TitleScene::holdForBrokenStore() {
  // A transfer under way replaces the store with the one it brings.
  if (AppData::getBool("isMigrationDo")) return false;
  if (AppData::getString(kBrokenStoreKey).empty()) {
    DataUser* user = DataUser::getInstance();
    // A finished player's store gone, emptied, without its tables or its player row is lost
    // as surely as an unreadable one.
    const bool lost = user->isTutorialEnd && !user->sqliteHoldsPlayer();
    if (user->sqliteIsReadable() && !lost) return false;
    const std::string kept = user->sqliteExists() ? user->keepBrokenSqliteFile() : kNoStoreFile;
    engine::logWarning("the player's data could not be read; it is kept as %s", kept.c_str());
    AppData::setString(kBrokenStoreKey, kept);
  }
  showBrokenStorePopup();
  return true;
}

void TitleScene::showBrokenStorePopup() {
  const std::string kept = AppData::getString(kBrokenStoreKey);
  showPopup({{"type", kNoticeKind},
             {"title", "データを読み込めません"},
             {"message", kept == kNoStoreFile ? std::string("保存データが見つかりません。")
                                              : "保存データを読み込めません。\nファイルを残しました:\n" + kept},
             {"positiveSelector", "onBrokenStoreTold"},
             {"positiveBtnTitle", "OK"}});
}

// A question of the general popup: yes and no send their selectors.
void TitleScene::askBrokenStore(const char* title, const char* message, const char* yes, const char* no) {
  showPopup({{"type", kQuestionKind},
             {"title", title},
             {"message", message},
             {"positiveSelector", yes},
             {"negativeSelector", no},
             {"positiveBtnTitle", "はい"},
             {"negativeBtnTitle", "いいえ"}});
}

void TitleScene::showTransferOfferPopup() {
  askBrokenStore("データの復旧", "引き継ぎコードで\nデータを戻しますか？", "onBrokenStoreTransfer", "onBrokenStoreDecline");
}

void TitleScene::showStartOverPopup() {
  askBrokenStore("はじめから", "サーバーの保存データは\nユーザーIDとPINを添えて\nお問い合わせください。\n新しくはじめますか？",
                 "onBrokenStoreStartOver", "onBrokenStoreBack");
}

// The store that said so is gone: this device holds no finished player until data comes back.
void TitleScene::forgetFinishedPlayer() {
  DataUser* user = DataUser::getInstance();
  AppData::setBool("isTutorialEnd", false);
  user->isTutorialEnd = false;
  user->tutorialPhase = 1;
  user->tutorialStep = 1;
}

bool TitleScene::onBrokenStoreEvent(const std::string& name) {
  if (name == "onBrokenStoreBack") {
    showBrokenStorePopup();
  } else if (name == "onBrokenStoreTold") {
    if (offersCodeEntry()) {
      showTransferOfferPopup();
    } else {
      showStartOverPopup();
    }
  } else if (name == "onBrokenStoreTransfer") {
    forgetFinishedPlayer();
    tapToMigration(nullptr);
  } else if (name == "onBrokenStoreDecline") {
    showStartOverPopup();
  } else if (name == "onBrokenStoreStartOver") {
    forgetFinishedPlayer();
    AppData::setString(kBrokenStoreKey, "");
    engine::logWarning("the player starts anew; the unreadable data stays kept");
  } else {
    return false;
  }
  return true;
}
