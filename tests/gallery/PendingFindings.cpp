/*
 * Reads the lists of pending findings and matches them against what the audit reports for a
 * picture. The constructor turns each line into a number, a check name and a pattern for the
 * quoted words, and sets aside lines it cannot use. Both questions then go through matches():
 * tolerates() asks whether some line covers a finding, unmatched() which lines no finding covers
 * any more.
 */
#include "PendingFindings.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <regex>

#include "LayoutAudit.h"
#include "core/Manager.h"

namespace {

// "082 bare figure "0個"": a number, the check's name, the words in quotes, and "development"
// after them for what only a development build shows (its debug button).
const std::regex& pendingLine() {
  // The groups are the number, the check, the words and the development mark. The words run to the
  // last quote that still lets the line match, so they may hold quotes themselves.
  static const std::regex pattern(R"re(^\s*([0-9]+)\s+([^"]*[^"\s])\s+"(.*)"(\s+development)?\s*$)re");
  return pattern;
}

// A finding of the newer checks: "CHECK: ... "WORDS" ...".
const std::regex& findingLine() {
  // Takes the text before the first colon and the first quoted words after it; whatever follows is
  // ignored, so positions and sizes may change.
  static const std::regex pattern(R"re(^([^:"]+): [^"]*"([^"]*)")re");
  return pattern;
}

// The words as a pattern: "#" stands for any figure, where a count changes from run to run
// (a computer player's score).
std::regex wordsPattern(const std::string& words) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  static const std::regex figure("#");
  // Special characters are escaped first; "#" is not among them, so it survives to become the
  // figure pattern. In the other order the brackets of that pattern would be escaped too. "#"
  // accepts 7, 25683 and 25,683.
  return std::regex(std::regex_replace(std::regex_replace(words, special, "\\$&"), figure, "[0-9][0-9,]*"));
}

}  // namespace

PendingFindings::PendingFindings(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // A directory is listed in no fixed order; sorting keeps the reports the same from run to run.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file);
    int at = 0;
    for (std::string text; std::getline(in, text);) {
      // Counted before blank lines and comments are skipped, so the number reported is the line's
      // place in the file.
      ++at;
      if (text.empty() || text[0] == '#') continue;
      std::smatch parts;
      if (!std::regex_match(text, parts, pendingLine())) {
        malformed_.push_back(file.filename().string() + ":" + std::to_string(at) + " is not NNN check \"words\": " + text);
        continue;
      }
      const std::string check = parts[2].str();
      if (std::find(std::begin(layoutcheck::kAll), std::end(layoutcheck::kAll), check) == std::end(layoutcheck::kAll)) {
        malformed_.push_back(file.filename().string() + ":" + std::to_string(at) + " names no check of the audit: " + text);
        continue;
      }
      lines_.push_back({std::stoi(parts[1].str()), check, wordsPattern(parts[3].str()), parts[4].matched, text});
    }
  }
}

PendingFindings& PendingFindings::gallery() {
  static PendingFindings pending(std::string(VL_SOURCE_DIR) + "/tests/gallery/pending");
  return pending;
}

bool PendingFindings::matches(const Line& line, int number, const std::string& finding) {
  std::smatch parts;
  // The whole of the quoted words must match, not a part: a line for "0個" does not cover "10個".
  return line.number == number && std::regex_search(finding, parts, findingLine()) && parts[1].str() == line.check &&
         std::regex_match(parts[2].str(), line.words);
}

bool PendingFindings::tolerates(int number, const std::string& finding) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) { return matches(line, number, finding); });
}

std::vector<std::string> PendingFindings::unmatched(int number, const std::vector<std::string>& findings) const {
  std::vector<std::string> lines;
  for (const Line& line : lines_) {
    // A development line is not demanded of another build, though tolerates() accepts it in every
    // build.
    if (line.number != number || (line.developmentOnly && !Manager::kDevelopmentBuild)) continue;
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const std::string& finding) { return matches(line, number, finding); });
    if (!found) lines.push_back(line.said);
  }
  return lines;
}
