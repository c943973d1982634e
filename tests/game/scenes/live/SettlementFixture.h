// A fresh store and master cache for the settlement's tests, with cards added as the game
// adds them.
#pragma once

#include <gtest/gtest.h>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "engine/Random.h"
#include "scenes/live/LiveSettlement.h"
#include "support/TempDir.h"

class SettlementFixture : public testing::Test {
 protected:
  // Primes the card table, then opens a new store with the tutorial finished.
  void prepare(const char* charaTable) {
    DataMaster* master = DataMaster::getInstance();
    master->clearCache();
    master->primeTable("master_chara.json", charaTable);
    DataUser* user = DataUser::getInstance();
    user->prepareDatabase(true);
    user->setUserStatus();
    user->updateUserStatus();
    user->isTutorialEnd = true;
    user->selectedMusicId = 3;
    user->selectedDifficulty = 2;
  }
  void TearDown() override {
    DataMaster::getInstance()->clearCache();
    engine::Random::reset();
  }

  int addCard(int charaId, int status, int love) {
    DataUser* user = DataUser::getInstance();
    FieldMap card = DataMaster::getInstance()->getInitialCharaData(charaId, status, 1, 1);
    const int id = user->lastInsertId("userChara") + 1;
    card["ID"] = id;
    card["LOVE"] = love;
    user->userChara_update(card, true);
    return id;
  }

  WritableDirFixture dir;
  LiveOutcome outcome;
  LivePosts posts;
};
