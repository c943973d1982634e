// LessonWalk: a player at the lesson hub, reached from home through its member button, with
// the cards and items the walks grow: a base and three partners for a lesson, a card at full
// affection with its evolution item, an evolved card with a limit-break item and a card to
// part with. A template over the journey it extends (GameJourney, or the gallery's walk).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/master/DataMaster.h"
#include "data/user/DataUser.h"
#include "scenes/lesson/GameLessonTopScene.h"
#include "scenes/lesson/NodeGameLessonAnimation.h"
#include "scenes/lesson/NodeGameLessonCharaList.h"
#include "scenes/lesson/NodeGameLessonResult.h"
#include "scenes/lesson/NodeGameLessonTop.h"
#include "engine/NodeQuery.h"
#include "framework/Ui.h"
#include "scenes/top/Top.h"
#include "widgets/NodeCommonACList.h"
#include "widgets/NodeCommonCharaButton.h"

template <typename Journey>
class LessonWalk : public Journey {
 protected:
  using Seconds = typename Journey::Seconds;
  static constexpr int kBase = 9001;
  static constexpr int kPartners[3] = {9002, 9003, 9004};
  static constexpr int kToEvolve = 9005;
  static constexpr int kToLimitBreak = 9006;
  static constexpr int kToSell = 9007;
  static constexpr int kEvolutionItem = 21;
  // The limit-break item of kToLimitBreak's girl (girl 2).
  static constexpr int kLimitBreakItem = 32;
  static constexpr int kCoins = 100000;
  static constexpr engine::Vec2 kAnywhere{568, 320};

  static GameLessonTopScene* hub() { return Journey::template running<GameLessonTopScene>(); }

  // Stores a card of the master card at the level; returns its row.
  static FieldMap giveCard(int id, int charaId, int status, int level) {
    FieldMap row = DataMaster::getInstance()->getInitialCharaData(charaId, status, level, 1);
    row["ID"] = id;
    DataUser::getInstance()->userChara_update(row, false);
    return DataUser::getInstance()->userChara_get(id);
  }

  // Home first, the cards and items given, then the member button.
  void reachLessonHub() {
    this->reachHomeOnFirstStart();
    if (::testing::Test::HasFatalFailure()) return;
    DataUser* user = DataUser::getInstance();
    user->userCoin = kCoins;
    user->updateUserStatus();
    // Half her affection: the lesson result's hearts show it.
    FieldMap base = giveCard(kBase, 2, 0, 1);
    base["LOVE"] = fieldOf(DataMaster::getInstance()->getCharaData(2), "SINMITSU_MAX").asInt() / 2;
    user->userChara_update(base, false);
    for (const int id : kPartners) giveCard(id, 1, 0, 5);
    FieldMap evolving = giveCard(kToEvolve, 5, 0, 1);
    evolving["LOVE"] = fieldOf(DataMaster::getInstance()->getCharaData(5), "SINMITSU_MAX").asInt();
    user->userChara_update(evolving, false);
    giveCard(kToLimitBreak, 6, 1, 1);
    giveCard(kToSell, 9, 0, 3);
    user->userItem_update({{"ITEM_ID", kEvolutionItem}, {"ITEM_NUM", 1}, {"UPDATE_DATE", "0"}});
    user->userItem_update({{"ITEM_ID", kLimitBreakItem}, {"ITEM_NUM", 1}, {"UPDATE_DATE", "0"}});
    ASSERT_TRUE(this->stepUntil([] { return Journey::template running<Top>() && Journey::template running<Top>()->lessonButton; }));
    this->settle();
    ASSERT_TRUE(this->tapPicture("image/home/new/btn_member.png"));
    ASSERT_TRUE(this->template reach<GameLessonTopScene>());
    // The scene's transition ends before its menu takes taps.
    this->settle(60);
    settlePanels();
  }

  // Taps a menu button until the member list stands (a tap while the menu slides is ignored).
  bool openFromMenu(const std::string& picture) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!this->tapPicture(picture)) return false;
      if (this->stepUntil([] { return hub()->charaList != nullptr; }, Seconds(3))) {
        settlePanels();
        return true;
      }
    }
    return false;
  }

  // From the menu to the lesson of the base card and on to its partner list.
  bool openPartnerListOf(int base) {
    if (!openFromMenu("image/lesson/btn_2.png") || !tapCard(hub()->charaList, base)) return false;
    settlePanels();
    if (!this->tapPicture("image/lesson/frame_lesson_opp1.png")) return false;
    settlePanels();
    return hub()->materialList != nullptr;
  }

  // Steps until the hub's panels stop sliding, closing any help balloon (shown first when
  // atHelp is given).
  void settlePanels(const std::function<void()>& atHelp = {}) {
    this->settle(30);
    for (int i = 0; i < 4 && hub() && hub()->getChildByTag(NodeGameLessonCharaList::kHelpTag); ++i) {
      if (atHelp && i == 0) atHelp();
      this->tapPicture("image/tutorial/btn_tutorial_next.png");
      this->settle(10);
    }
    this->stepUntil([] { return !hub() || !hub()->menu || !hub()->menu->isAnimating; }, Seconds(10));
  }

  // Taps the card's button in the list in front, turning its pages until it shows.
  bool tapCard(NodeGameLessonCharaList* list, int userCharaId) {
    if (!list) return false;
    NodeCommonCharaButton* button = list->buttonOf(userCharaId);
    const auto inWindow = [&] {
      return list->isShown(userCharaId) && button->getParent()->convertToWorldSpace(button->getPosition()).x < 1000;
    };
    for (int page = 0; page < 20 && button && !inWindow(); ++page) {
      this->tapPicture("image/another/btn_right.png");
      this->settle(15);
    }
    if (!button || !list->isShown(userCharaId)) return false;
    this->settle(2);
    this->tapAt(button->getParent()->convertToWorldSpace(button->getPosition()));
    return true;
  }

  // The list's sort popup, its filter page, the girl's row of the chooser (atOpen sees the
  // chooser hanging open), then the decide button.
  bool filterByGirl(NodeGameLessonCharaList* list, int girl, const std::function<void()>& atOpen = {}) {
    const auto tapMiddle = [this](engine::Node* node) {
      if (!node) return false;
      this->tapAt(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
      return true;
    };
    if (!tapMiddle(ui::buttonItem(list->sortButton))) return false;
    this->settle();
    auto* chooser = dynamic_cast<NodeCommonACList*>(
        engine::findNode(list, [](engine::Node* node) { return dynamic_cast<NodeCommonACList*>(node) != nullptr; }));
    if (!chooser) return false;
    engine::Node* page = chooser->getParent();
    // The sort page's tab to the filter page stands above both pages' middle.
    this->tapAt(page->convertToWorldSpace({page->getContentSize().width / 2 + 100, 365}));
    if (!page->isVisible() || !tapMiddle(ui::buttonItem(chooser->getButton()))) return false;
    this->settle(15);
    if (atOpen) atOpen();
    const int row = static_cast<int>(DataMaster::getInstance()->getGirl().size()) - girl;
    engine::Node* item = nullptr;
    for (engine::Node* child : chooser->getMenuImage()->getChildren()) {
      for (engine::Node* entry : child->getChildren()) {
        if (entry->getTag() == row) item = entry;
      }
    }
    if (!item) return false;
    const engine::Rect box = item->getWorldBoundingBox();
    this->tapAt({box.getMidX(), box.getMidY()});
    this->settle(20);
    const bool decided = this->tapPicture("image/another/btn_kettei.png");
    this->settle();
    return decided;
  }

  static NodeGameLessonResult* result() {
    for (engine::Node* child : hub()->getChildren()) {
      if (auto* shown = dynamic_cast<NodeGameLessonResult*>(child)) return shown;
    }
    return nullptr;
  }

  // On through the animation (a tap, or the evolution's skip once its card plays) to the
  // result, which counts up to its end; then OK. atKeyFrame sees each key state.
  bool playAnimationToResult(const std::function<void(const std::string&)>& atKeyFrame = {}) {
    const auto at = [&](const char* state) {
      if (atKeyFrame) atKeyFrame(state);
    };
    if (!this->stepUntil([] { return hub() && hub()->animation; }, Seconds(30))) return false;
    this->settle(40);
    at("playing");
    if (hub()->animation->kind == NodeGameLessonAnimation::kEvolution) {
      const auto phase = [](int wanted) {
        return [wanted] { return !hub()->animation || hub()->animation->phase == wanted; };
      };
      if (!this->stepUntil(phase(NodeGameLessonAnimation::kCounting), Seconds(20))) return false;
      this->settle(40);
      at("spiral");
      if (!this->stepUntil(phase(NodeGameLessonAnimation::kCharaPlaying), Seconds(20))) return false;
      this->settle(5);
      at("card");
      this->tapPicture("image/story/btn_skip.png");
    } else {
      this->tapAt(kAnywhere);
      this->settle(20);
      at("caption");
    }
    if (!this->stepUntil([] { return hub()->animation == nullptr; }, Seconds(20))) return false;
    this->settle(60);
    at("counting");
    if (!this->stepUntil([] { return result() && result()->step == NodeGameLessonResult::kDone; }, Seconds(30))) return false;
    this->settle();
    at("result");
    return this->tapPicture("image/system/btn_ok.png");
  }

  static int stored(int id, const char* key) { return fieldOf(DataUser::getInstance()->userChara_get(id), key).asInt(); }
  static int owned(int itemId) { return fieldOf(DataUser::getInstance()->userItem_get(itemId), "ITEM_NUM").asInt(); }
};
