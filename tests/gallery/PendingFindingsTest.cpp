// The lists of pending findings: how a line stands for a finding, and the gallery's own lists.
#include <gtest/gtest.h>

#include <fstream>

#include "PendingFindings.h"
#include "core/Manager.h"
#include "support/TempDir.h"

namespace {

TEST(PendingFindingsTest, a_line_stands_for_the_findings_of_its_check_and_words_on_its_picture) {
  TempDir folder;
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the folder is read.
  std::ofstream(folder.path() + "000-299.txt") << "# a comment\n"
                                                  "082 bare figure \"0個\"\n"
                                                  "861 bare figure \"#\"\n"
                                                  "163 on a rim \"1\"\n"
                                                  "100 shows through \"DEBUG\" development\n";
  const PendingFindings pending(folder.path());
  EXPECT_TRUE(pending.malformed().empty()) << testing::PrintToString(pending.malformed());
  EXPECT_TRUE(pending.tolerates(82, "bare figure: \"0個\" in image/system/popup_1.png (617, 217) 33x14 says not what it counts"));
  // The next three each change one thing against the accepted finding: the picture number, the
  // words, the check. Number, check and words must all agree, and "12個" is not covered by "0個".
  EXPECT_FALSE(pending.tolerates(83, "bare figure: \"0個\" in image/system/popup_1.png (617, 217) 33x14 says not what it counts"));
  EXPECT_FALSE(pending.tolerates(82, "bare figure: \"12個\" in image/system/popup_1.png (617, 217) 33x14 says not what it counts"));
  EXPECT_FALSE(pending.tolerates(82, "on a rim: \"0個\" in image/system/popup_1.png (617, 217) 33x14 crosses the rim"));
  EXPECT_TRUE(pending.tolerates(861, "bare figure: \"25683\" in image/pvp/frame_private_mini.png (153, 554) 45x10 says not what it counts"))
      << "a computer player's score changes from run to run";

  const std::vector<std::string> found = {"bare figure: \"0個\" in image/system/popup_1.png (617, 217) 33x14 says not what it counts"};
  EXPECT_EQ(pending.unmatched(82, found), std::vector<std::string>());
  // The finding handed in would fit the line for 82, but only lines of picture 163 are asked
  // about. Its one line has no match and comes back exactly as written in the file.
  EXPECT_EQ(pending.unmatched(163, found), std::vector<std::string>{"163 on a rim \"1\""}) << "the screen is mended: the line must go";
  // This holds in every build, since tolerating a finding does not look at the development mark;
  // only the demand that the line be matched depends on the build.
  EXPECT_TRUE(pending.tolerates(100, "shows through: \"DEBUG\" on image/home/btn_debug.png (1018, 484) 100x48, on the screen under the window"));
  EXPECT_EQ(pending.unmatched(100, {}).size(), Manager::kDevelopmentBuild ? 1u : 0u) << "only a development build shows its debug button";
}

// Each line breaks one rule: the first has no number, the second no quotes around its words, and
// the third reads well but names "bare figures", which is not a check. The first two fail the line
// pattern, the third the lookup of check names.
TEST(PendingFindingsTest, a_line_without_a_number_words_or_a_known_check_is_named) {
  TempDir folder;
  std::ofstream(folder.path() + "600-up.txt") << "bare figure \"0\"\n"
                                                 "605 bare figure 1000\n"
                                                 "605 bare figures \"1000\"\n";
  const PendingFindings pending(folder.path());
  ASSERT_EQ(pending.malformed().size(), 3u) << testing::PrintToString(pending.malformed());
  EXPECT_NE(pending.malformed()[0].find("600-up.txt:1"), std::string::npos) << pending.malformed()[0];
  EXPECT_NE(pending.malformed()[2].find("names no check"), std::string::npos) << pending.malformed()[2];
}

TEST(PendingFindingsTest, the_gallerys_lists_read) {
  // Compared with an empty list instead of asking empty(), so that a failure prints the lines at
  // fault.
  EXPECT_EQ(PendingFindings::gallery().malformed(), std::vector<std::string>());
}

}  // namespace
