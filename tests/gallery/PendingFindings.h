// PendingFindings: what the screens still show against the newer checks of the audit, one
// line per finding in the files of pending/ ("082 bare figure "0個"": the gallery number, the
// check and the words it quotes, "#" in them for a figure that changes from run to run, and
// "development" after them for what only a development build shows). The gallery
// lets these pass and reports them until a screen is mended, when its lines are deleted; a
// line that its picture no longer shows fails, so the files only shrink. They are not the
// exceptions a layout makes on purpose (KnownFindings.h).
#pragma once

#include <regex>
#include <string>
#include <vector>

class PendingFindings {
 public:
  // The lines of every file in the folder; a line that cannot be read is a finding itself.
  explicit PendingFindings(const std::string& folder);
  // Those of the gallery's own folder.
  static PendingFindings& gallery();

  // Whether a pending line stands for the finding on that picture.
  bool tolerates(int number, const std::string& finding) const;
  // The lines of that picture that none of its findings matches (of those this build must show).
  std::vector<std::string> unmatched(int number, const std::vector<std::string>& findings) const;
  // The lines that cannot be read, each with its file and line number.
  const std::vector<std::string>& malformed() const { return malformed_; }

 private:
  struct Line {
    int number = 0;
    std::string check;
    std::regex words;
    // Only a development build shows it: another build need not.
    bool developmentOnly = false;
    std::string said;
  };
  static bool matches(const Line& line, int number, const std::string& finding);

  std::vector<Line> lines_;
  std::vector<std::string> malformed_;
};
