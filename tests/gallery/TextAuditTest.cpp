// The checks of what a player reads: each fed a screen drawn with its fault and one without.
#include <gtest/gtest.h>

#include "PackScreen.h"
#include "engine/ScrollView.h"

namespace {

using engine::Color4B;

// Builds small screens out of labels, pack pictures and plain backgrounds, and runs the audit on
// them to see which faults it names. Most tests expect an empty list from a good screen, then add
// faults to that same screen and audit again. Findings are matched by a fragment of their wording,
// whatever their order, so rewording a finding in the audit breaks the tests that quote it. The
// scene is shared by all steps of a test, which is why loops over cases empty it first.
bool anyWith(const std::vector<std::string>& findings, const std::string& part) {
  for (const std::string& finding : findings) {
    if (finding.find(part) != std::string::npos) return true;
  }
  return false;
}

class TextAuditTest : public PackScreen {};

TEST_F(TextAuditTest, texts_apart_pass_and_a_label_over_another_or_over_a_buttons_caption_is_named) {
  background(kPaper);
  label("ハイスコア", {300, 500});
  label("12,345", {300, 460});
  button("image/tutorial/btn_agree.png", {700, 300});
  // Faint zeros that pad a count, the count written over their right end ("0060").
  engine::Label* zeros = label("0000", {300, 400}, kMidGrey);
  engine::Label* count = label("60", {0, 400});
  // Lines up the right ends of two centred labels: with zeros 80 wide and a count 40 wide, the
  // count moves 20 to the right, to 320, and both end at 340.
  count->setPositionX(300 + (zeros->getContentSize().width - count->getContentSize().width) / 2);
  // Comparing with an empty list, rather than asking whether it is empty, prints the findings when
  // the check fails.
  EXPECT_EQ(audit(), std::vector<std::string>());

  // Lands 10 to the right of the score's title on the same height, so their letters meet; the next
  // label sits on the button's caption.
  label("フルコンボ", {310, 500});
  label("同意", {700, 300});
  const std::vector<std::string> findings = audit();
  EXPECT_TRUE(anyWith(findings, "\"フルコンボ\"")) << testing::PrintToString(findings);
  EXPECT_TRUE(anyWith(findings, "\"同意\"")) << testing::PrintToString(findings);
  EXPECT_TRUE(anyWith(findings, "lies over \"同意する\" on image/tutorial/btn_agree.png")) << testing::PrintToString(findings);
}

TEST_F(TextAuditTest, texts_that_meet_pass_when_one_is_covered_or_dimmed_behind_a_popup) {
  background(kPaper);
  // All three share one centre, so the order of adding decides: the popup picture is drawn over
  // the first label and under the last.
  label("うしろの文字", {568, 320});
  picture("image/another/popup_3.png", {568, 320});
  label("まえの文字", {568, 320});
  EXPECT_EQ(audit(), std::vector<std::string>()) << "a picture drawn over a label covers it";

  scene->removeAllChildren();
  background(kPaper);
  label("ホーム", {568, 200});
  // Spans the whole screen but is translucent (alpha 170), so the label behind it still shows
  // through; the backdrop, not hiding, is what excuses the meeting texts.
  scene->addChild(engine::LayerColor::create({30, 30, 30, 170}, 1136, 640));
  label("ポップアップ", {568, 200}, kWhite);
  EXPECT_EQ(audit(), std::vector<std::string>()) << "a popup's backdrop parts the two";
}

TEST_F(TextAuditTest, contrast_is_measured_against_the_pixels_behind_the_letters) {
  struct Case {
    const char* text;
    Color4B colour;
    Color4B behind;
    float size;
    bool outlined;
    bool readable;
  };
  // The mid grey appears twice on paper to pin the size rule: its contrast lies between 3:1 and
  // 4.5:1, so it passes at 30 px and fails at 18 px. White on paper likewise comes with and
  // without a rim, where the dark rim alone makes it readable.
  const Case cases[] = {
      {"インクの文字", kInk, kPaper, 22, false, true},
      {"白地に白", kWhite, kPaper, 22, false, false},
      {"ダウンロード中", kDarkGrey, kNavy, 22, false, false},
      {"紺地に白", kWhite, kNavy, 22, false, true},
      {"縁取りの白", kWhite, kPaper, 22, true, true},
      {"大きな灰色", kMidGrey, kPaper, 30, false, true},
      {"小さな灰色", kMidGrey, kPaper, 18, false, false},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    background(c.behind);
    engine::Label* text = label(c.text, {568, 320}, c.colour, c.size);
    if (c.outlined) text->enableOutline(kInk, 2);
    const std::vector<std::string> findings = audit();
    EXPECT_EQ(anyWith(findings, "stands out"), !c.readable) << c.text << ": " << testing::PrintToString(findings);
    // Measuring repaints each label in a probe colour and takes its outline off, so the look has
    // to be put back afterwards.
    EXPECT_TRUE(text->isOutlineEnabled() == c.outlined && text->getTextColor() == c.colour) << "the audit restores " << c.text;
  }
}

// A card's level fades in and out with the paper bar it is written on, over a dark card.
TEST_F(TextAuditTest, a_label_fading_with_its_bar_is_measured_on_the_bar_as_it_ends) {
  // With the bar, ink is read on paper and passes; without it, the same ink lies on navy and is
  // named.
  for (const bool onBar : {true, false}) {
    scene->removeAllChildren();
    background(kNavy);
    engine::Node* layer = engine::Node::create();
    // Passes the layer's opacity on to the bar and the label; the audit brings only such cascading
    // parents to full opacity while it measures.
    layer->setCascadeOpacityEnabled(true);
    if (onBar) {
      engine::LayerColor* bar = engine::LayerColor::create(kPaper, 200, 40);
      // Placed by its lower left corner, the 200 by 40 bar reaches from 468 to 668 and from 300 to
      // 340, which centres it on the label at 568, 320.
      bar->setPosition(468, 300);
      layer->addChild(bar);
    }
    scene->addChild(layer);
    engine::Label* level = label("Lv.1/30", {568, 320}, kInk, 18, layer);
    layer->setOpacity(120);
    const std::vector<std::string> findings = audit();
    EXPECT_EQ(anyWith(findings, "stands out"), !onBar) << onBar << ": " << testing::PrintToString(findings);
    EXPECT_EQ(layer->getOpacity(), 120) << "the audit leaves the fade as it was";
    // The label's own opacity is full, so what it displays is the layer's 120 again once the audit
    // is done.
    EXPECT_EQ(level->getDisplayedOpacity(), 120);
  }
}

TEST_F(TextAuditTest, text_or_a_button_cut_by_the_screens_edge_or_a_lists_window_is_named) {
  background(kPaper);
  auto* list = engine::ScrollView::create();
  // Window and contents are equally large, so this list cannot scroll, and a text crossing its
  // edge could never be brought into view.
  list->setContentSize({400, 200});
  list->setInnerContainerSize({400, 200});
  list->setPosition({100, 100});
  scene->addChild(list);
  label("リストの中", {200, 150}, kInk, 22, list);
  label("画面の中", {568, 600});
  // A list that goes on shows so by the row at its edge.
  auto* longer = engine::ScrollView::create();
  longer->setDirection(engine::ScrollView::Direction::VERTICAL);
  longer->setContentSize({300, 200});
  longer->setInnerContainerSize({300, 600});
  longer->setPosition({600, 380});
  scene->addChild(longer);
  longer->jumpToTop();
  // From the top, the 200 high window shows heights 400 to 600 of the 600 high contents, so this
  // row is cut through its middle at the lower edge. It passes because scrolling brings the rest
  // into view.
  label("つづく行", {150, 400}, kInk, 22, longer);
  button("image/tutorial/btn_agree.png", {700, 300});
  EXPECT_EQ(audit(), std::vector<std::string>());

  // Height 200 is the top edge of the list that cannot scroll, so the upper half of the letters is
  // lost.
  label("リストの端で切れる", {200, 200}, kInk, 22, list);
  // Only 16 px remain between the label's centre and the right edge of the 1136 wide screen.
  label("画面の端で切れる", {1120, 320});
  button("image/tutorial/btn_disagree.png", {568, 10});
  const std::vector<std::string> findings = audit();
  EXPECT_TRUE(anyWith(findings, "\"リストの端で切れる\"") && anyWith(findings, "the window of its list"))
      << testing::PrintToString(findings);
  EXPECT_TRUE(anyWith(findings, "\"画面の端で切れる\"")) << testing::PrintToString(findings);
  EXPECT_TRUE(anyWith(findings, "the button image/tutorial/btn_disagree.png")) << testing::PrintToString(findings);
}

TEST_F(TextAuditTest, what_stands_where_words_belong_is_named_and_words_pass) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Near pairs mark where each rule stops: a bracketed rarity is named but a bracketed costume
  // passes, %d is named but 100% passes, and a draw count is named only when its number is absent.
  const Case cases[] = {
      {"image/system/btn_ok.png", "a file name"},
      {"https://example.com/news/1", "an address"},
      {"所持数 %d個", "an unfilled format"},
      {"{name}に会いに行く", "an unfilled format"},
      {"ガチャ回引く", "a count without its number"},
      {"jewel.pack1", "an identifier"},
      {"[N] 朝倉ひより", "a rarity for a title"},
      {"[SR+] 朝倉ひより", "a rarity for a title"},
      {"[制服] 朝倉ひより", ""},
      {"ガチャ10回引く", ""},
      {"スタミナ回復", ""},
      {"1日1回", ""},
      {"FULL COMBO", ""},
      {"Lv.10", ""},
      {"達成率 100%", ""},
  };
  // FULL COMBO passes with both words handed in as capitals the pack's captions use.
  for (const Case& c : cases) EXPECT_EQ(whyNotWords(c.text, {"FULL", "COMBO"}), c.why) << c.text;

  background(kPaper);
  picture("image/tutorial/popup_tutorial2.png", {568, 400});
  EXPECT_EQ(audit(), std::vector<std::string>());
  picture("image/audit/popup_musicopen.png", {568, 200});
  EXPECT_TRUE(anyWith(audit(), "\"MUSICOPEN\" on image/audit/popup_musicopen.png")) << "a caption read off the file name";
}

TEST_F(TextAuditTest, a_wrapped_line_must_start_where_japanese_allows_and_keep_short_words_whole) {
  background(kPaper);
  engine::Label* story = label("ストーリー", {300, 400});
  engine::Label* sentence = label("きょうはライブの日。みんなで歌おうね！", {700, 400});
  engine::Label* phrases = label("ハルさん、これ、おぼえてる？", {700, 200});
  // A height of 0 leaves the number of lines free, so only the width decides where the text wraps.
  story->setDimensions(200, 0);
  sentence->setDimensions(150, 0);
  phrases->setDimensions(200, 0);
  EXPECT_EQ(audit(), std::vector<std::string>());

  // The word fitted on one line at 200; at 70 it has to break inside itself.
  story->setDimensions(70, 0);
  engine::Label* stop = label("はい。", {300, 200});
  // Too narrow for the whole text, so the full stop is pushed to the start of a line.
  stop->setDimensions(30, 0);
  const std::vector<std::string> findings = audit();
  EXPECT_TRUE(anyWith(findings, "cuts the word \"ストーリー\"")) << testing::PrintToString(findings);
  EXPECT_TRUE(anyWith(findings, "a line starts with \"。\"")) << testing::PrintToString(findings);
}

}  // namespace
