// Words that are not words, and lines that break where Japanese does not allow.
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "AuditNodes.h"
#include "TextAudit.h"
#include "engine/LineBreaks.h"
#include "engine/Utf8.h"

namespace {

const std::regex& fileName() {
  // Something must stand before the dot and a word must end after the extension, so ".png" alone
  // and "a.pngx" pass. Case does not matter: "BTN.PNG" is caught too.
  static const std::regex pattern(R"([A-Za-z0-9_\-/]+\.(png|jpe?g|gif|plist|json|mp3|wav|acb|ssbp|fnt|ttf|otf|html?)\b)",
                                  std::regex::icase);
  return pattern;
}

const std::regex& address() {
  static const std::regex pattern(R"([A-Za-z]+://|\bwww\.)");
  return pattern;
}

const std::regex& format() {
  // Three forms are caught: a percent conversion such as "%d" or "%.2f", a numbered argument such
  // as "%1$", and a name in braces such as "{name}". A bare "50%" at the end of a text passes,
  // because a conversion letter must follow, and so does "{0}", because the name may not begin
  // with a digit.
  static const std::regex pattern(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?(ll|l|z)?[diouxXfFeEgGsc@]|%[0-9]+\$|\{[A-Za-z_][A-Za-z0-9_]*\})");
  return pattern;
}

// A name from code: words joined by underscores or dots ("jewel.pack1", "btn_ok").
const std::regex& joinedName() {
  // Each part must begin with a letter, so numbers and versions such as "3.5" or "v1.2" do not
  // count as names.
  static const std::regex pattern(R"([A-Za-z][A-Za-z0-9]*([_.][A-Za-z][A-Za-z0-9]*)+)");
  return pattern;
}

// Latin capitals standing alone ("RULE", "MUSICOPEN").
const std::regex& capitals() {
  // Two characters at least, so a single capital such as the "A" of a grade is left alone.
  static const std::regex pattern(R"(\b[A-Z][A-Z0-9]+\b)");
  return pattern;
}

// A rarity's letters in brackets where a card's title belongs ("[N] 朝倉ひより").
const std::regex& rarityForTitle() {
  static const std::regex pattern(R"(\[(N|R|SR|UR)\+?\])");
  return pattern;
}

// Hiragana, then katakana with its long vowel mark. Kanji lie outside both ranges, which is why a
// 回 after a kanji is not taken for a count that lost its number.
bool isKana(char32_t c) { return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF); }
bool isLatin(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// A count that lost its number: "ガチャ回引く" for "ガチャ10回引く".
bool countWithoutNumber(const std::u32string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'回' && text[i] != U'連') continue;
    const bool afterWord = i == 0 || isKana(text[i - 1]) || isLatin(text[i - 1]) || text[i - 1] == U'\n' || text[i - 1] == U' ';
    // Three letters are enough for the longest start compared, ガチャ. In "ガチャ回引く" the 回 at index 3
    // follows the kana ャ and 引 comes next, so it is reported; in "ガチャ10回引く" it follows 0 and
    // passes. At the last letter the substring is empty and matches nothing.
    const std::u32string next = text.substr(i + 1, 3);
    if (afterWord && (next.starts_with(U"引") || next.starts_with(U"ガチャ"))) return true;
  }
  return false;
}

// The words of the picture's file name, as capitals ("popup_alert.png": ALERT, POPUP).
std::set<std::string> fileNameWords(const ShownText& text) {
  // A text without a picture or texture yields an empty set. Otherwise the stem is split at
  // underscores and each part loses its trailing digits: "btn_ok02.png" gives BTN and OK, and a
  // part that is all digits vanishes.
  std::set<std::string> words;
  if (!text.picture || !text.picture->getTexture()) return words;
  std::istringstream parts(std::filesystem::path(relativeOf(*text.picture->getTexture())).stem().string());
  for (std::string part; std::getline(parts, part, '_');) {
    while (!part.empty() && std::isdigit(static_cast<unsigned char>(part.back()))) part.pop_back();
    // The cast to unsigned char is needed because toupper is undefined for the negative values
    // that non-ASCII bytes can have.
    for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!part.empty()) words.insert(part);
  }
  return words;
}

// The Latin capitals that the pack's own captions write (not filled in from a name).
std::vector<std::string> writtenCapitals(const PictureTable& table) {
  std::set<std::string> words;
  for (const PictureRow& row : table.rows()) {
    // One brace drops the whole caption, including any capitals written outside the braces.
    if (row.caption.find('{') != std::string::npos) continue;
    for (std::sregex_iterator it(row.caption.begin(), row.caption.end(), capitals()), end; it != end; ++it) words.insert(it->str());
  }
  return {words.begin(), words.end()};
}

// Runs the checks that need the text alone first, then compares its capitals with the picture's
// file name. "ALERT" on popup_alert.png is reported unless a caption of the pack writes ALERT as
// well.
std::string whyNotWordsOn(const std::string& text, const std::vector<std::string>& words,
                         const std::set<std::string>& fileWords) {
  if (const std::string why = whyNotWords(text, words); !why.empty()) return why;
  for (std::sregex_iterator it(text.begin(), text.end(), capitals()), end; it != end; ++it) {
    const std::string word = it->str();
    if (fileWords.count(word) && std::find(words.begin(), words.end(), word) == words.end()) return "its file name's words";
  }
  return "";
}

// Whether the label's letters [first, last) fit on one of its lines.
bool fitsOnALine(const engine::Label& label, size_t first, size_t last) {
  const std::vector<engine::LaidLetter>& letters = label.getLayout().letters;
  float width = 0;
  // Kerning counts only between letters, not before the first: three letters of 20 with a kerning
  // of 2 take 64, not 66.
  for (size_t i = first; i < last && i < letters.size(); ++i) width += letters[i].advance + (i > first ? label.getAdditionalKerning() : 0);
  return width <= label.getDimensions().width;
}

// Why the label's line that begins at letter i should not begin there; empty when it may.
std::string wrongStart(const engine::Label& label, const std::u32string& text, const engine::LineBreaks& breaks, size_t i) {
  // The tests go from the strictest rule to the mildest, and the first that fails gives the
  // reason.
  const std::string letter = engine::utf32ToUtf8(text.substr(i, 1));
  if (!breaks.mayStartLine(i)) return "a line starts with \"" + letter + "\", where no line may start";
  if (!breaks.isWordEdge(i)) {
    const auto [first, last] = breaks.wordAround(i);
    return "a line break cuts the word \"" + engine::utf32ToUtf8(text.substr(first, last - first)) + "\"";
  }
  // A break right before the phrase (first == i) is fine. A phrase wider than the line has to
  // break somewhere, so it is reported only when it would have fitted.
  if (const auto [first, last] = breaks.phraseAround(i); first < i && fitsOnALine(label, first, last)) {
    return "a line break cuts the phrase \"" + engine::utf32ToUtf8(text.substr(first, last - first)) + "\", which fits on a line";
  }
  return "";
}

}  // namespace

// Returns the first reason that applies, or an empty string. The order picks the most telling
// name: "btn_ok.png" is also a joined name, but is called a file name. The given words excuse only
// identifiers, and only when the whole joined name is among them.
std::string whyNotWords(const std::string& text, const std::vector<std::string>& words) {
  if (std::regex_search(text, address())) return "an address";
  if (std::regex_search(text, fileName())) return "a file name";
  if (std::regex_search(text, format())) return "an unfilled format";
  if (countWithoutNumber(engine::utf8ToUtf32(text))) return "a count without its number";
  if (std::regex_search(text, rarityForTitle())) return "a rarity for a title";
  for (std::sregex_iterator it(text.begin(), text.end(), joinedName()), end; it != end; ++it) {
    if (std::find(words.begin(), words.end(), it->str()) == words.end()) return "an identifier";
  }
  return "";
}

// Gives at most one finding for each text, since only its first reason is kept.
std::vector<std::string> unreadableWords(const std::vector<ShownText>& texts, const PictureTable& table) {
  const std::vector<std::string> words = writtenCapitals(table);
  std::vector<std::string> findings;
  for (const ShownText& text : texts) {
    const std::string why = whyNotWordsOn(text.text, words, fileNameWords(text));
    if (!why.empty()) findings.push_back(text.name() + " " + describe(text.box) + " is " + why + ", not words");
  }
  return findings;
}

std::vector<std::string> badLineBreaks(const std::vector<ShownText>& texts) {
  std::vector<std::string> findings;
  for (const ShownText& text : texts) {
    // This finding does not depend on the label checks below, so one text may be reported here and
    // again for its breaks.
    if (text.cutsWords) findings.push_back(text.name() + " " + describe(text.box) + ": a line break cuts a word");
    // Without a positive width there is no line measure to hold a phrase against.
    if (!text.label || text.label->getDimensions().width <= 0) continue;
    const engine::TextLayout& layout = text.label->getLayout();
    if (layout.lineCount < 2) continue;
    const std::u32string letters = engine::utf8ToUtf32(text.label->getString());
    const engine::LineBreaks breaks = engine::findLineBreaks(letters);
    // The layout's letters and the string's code points are matched by index, so the loop ends
    // with the shorter of the two.
    for (size_t i = 1; i < layout.letters.size() && i < letters.size(); ++i) {
      // Only breaks made by wrapping are judged: the line number must change, and neither a
      // newline before the letter nor a blank at the line's start counts.
      if (layout.letters[i].line == layout.letters[i - 1].line || letters[i - 1] == U'\n' || isBlankLetter(letters[i])) continue;
      const std::string why = wrongStart(*text.label, letters, breaks, i);
      if (!why.empty()) findings.push_back(text.name() + " " + describe(text.box) + ": " + why);
    }
  }
  return findings;
}
