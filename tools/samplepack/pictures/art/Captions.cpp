/*
 * Turns a table caption into the words set on a picture by filling its first token. A number comes
 * from the file name, and a name comes from the subject or, when there is none, from the file name
 * cut at its underscores. Those parts go through two fixed tables: one drops parts that tell the
 * kind of picture, the other gives the wording a player reads. Nothing here fails; a token without
 * a value is replaced by nothing.
 */
#include "art/Captions.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace art {

namespace {

constexpr const char* kNameToken = "{name}";
// The last number of the file's name, for pictures of a numbered series.
constexpr const char* kNumberToken = "{number}";

// What a picture's file is named by and what a player reads on it.
const std::map<std::string, std::string>& words() {
  // Built once, on the first call. Keys are matched exactly, so they must be lower case as in the
  // file names, and several spellings may share one wording. A key that ends in a digit is found
  // before the digit is cut off.
  static const std::map<std::string, std::string> table = {
      {"ok", "OK"},           {"ok1", "OK"},          {"yes", "はい"},          {"no", "いいえ"},
      {"close", "閉じる"},    {"cancel", "キャンセル"}, {"back", "戻る"},        {"modosu", "戻る"},
      {"next", "次へ"},       {"kettei", "決定"},     {"decide", "決定"},       {"retry", "リトライ"},
      {"start", "スタート"},  {"play", "プレイ"},     {"change", "変更"},       {"edit", "編集"},
      {"reset", "リセット"},  {"copy", "コピー"},     {"clear", "クリア"},      {"select", "選択"},
      {"sort", "並び替え"},   {"help", "ヘルプ"},     {"home", "ホーム"},       {"menu", "メニュー"},
      {"live", "ライブ"},     {"story", "ストーリー"}, {"gacha", "ガチャ"},     {"gacya", "ガチャ"},
      {"shop", "ショップ"},   {"lesson", "レッスン"}, {"friend", "フレンド"},   {"mission", "ミッション"},
      {"present", "プレゼント"}, {"event", "イベント"}, {"rank", "ランキング"},  {"ranking", "ランキング"},
      {"report", "通報"},     {"prof", "プロフィール"}, {"profile", "プロフィール"}, {"buy", "購入"},
      {"use", "使う"},        {"get", "受け取る"},    {"skip", "スキップ"},     {"detail", "詳細"},
      {"info", "詳細"},        {"card", "カード"},   {"news", "お知らせ"},   {"list", "一覧"},         {"open", "開く"},
      {"send", "送信"},       {"search", "検索"},     {"invite", "招待"},       {"name", "名前"},
      {"agree", "同意する"},  {"disagree", "同意しない"}, {"kiyaku", "利用規約"}, {"policy", "利用規約"},
      {"recover", "修復"},    {"restart", "再開"},    {"retire", "リタイア"},   {"stop", "中断"},
      {"member", "メンバー"}, {"menber", "メンバー"}, {"party", "編成"},        {"unit", "ユニット"},
      {"album", "アルバム"},  {"item", "アイテム"},   {"setting", "設定"},      {"config", "設定"},
      {"all", "すべて"},      {"receive", "受け取る"}, {"exchange", "交換"},    {"reward", "報酬"},
      {"normal", "ノーマル"}, {"easy", "EASY"},       {"hard", "HARD"},         {"expert", "EXPERT"},
      {"plus", "＋"},         {"minus", "－"},        {"left", "◀"},            {"right", "▶"},
      {"up", "▲"},            {"down", "▼"},          {"passcode", "パスコード"}, {"security", "データ保存"},
      {"pro", "PRO"},         {"high", "高"},         {"light", "軽量"},        {"on", "ON"},
      {"off", "OFF"},         {"tweet", "シェア"},    {"share", "シェア"},      {"dorm", "寮"},
      {"shooting", "シューティング"}, {"pvp", "PvP"}, {"room", "ルーム"},       {"entry", "エントリー"},
      {"ready", "準備OK"},    {"quit", "退出"},       {"toshop", "ショップへ"}, {"continue", "コンティニュー"},
  };
  return table;
}

// Parts of file names that say what kind of picture it is, not what it says.
const std::set<std::string>& kindWords() {
  // Compared after trailing digits are cut, so "btn2" is dropped like "btn".
  static const std::set<std::string> table = {"btn", "brn", "txt", "icon", "img", "popup", "frame", "bg",
                                              "label", "title", "s", "mini", "new", "header"};
  return table;
}

// An empty text is no number. The cast matters because isdigit is undefined for negative char
// values, which bytes of Japanese text can be.
bool isNumber(const std::string& part) {
  for (char c : part) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return !part.empty();
}

bool isAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

std::string upper(std::string part) {
  for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return part;
}

}  // namespace

std::string wordsOfName(const std::string& relative) {
  std::istringstream parts(std::filesystem::path(relative).stem().string());
  std::vector<std::string> said;
  for (std::string part; std::getline(parts, part, '_');) {
    // Trailing digits are cut until the rest is a known word or no digit is left: "item12" becomes
    // "item", while "ok1" stays because the table has it. A part of digits alone ends up empty and
    // is skipped.
    std::string word = part;
    while (!word.empty() && std::isdigit(static_cast<unsigned char>(word.back())) && !words().count(word)) word.pop_back();
    if (word.empty() || isNumber(part) || kindWords().count(word)) continue;
    const auto known = words().find(word);
    // A word missing from the table is still shown, in capitals: "perfect" reads "PERFECT".
    said.push_back(known == words().end() ? upper(word) : known->second);
  }
  // "_on" and "_off" at the end name the state of a button that says something else.
  if (said.size() > 1 && (said.back() == "ON" || said.back() == "OFF")) said.pop_back();
  std::string text;
  for (const std::string& word : said) {
    // A space goes in only while everything so far and the new word are ASCII. So "btn_easy_pro"
    // reads "EASY PRO", but "btn_shop_list2" reads "ショップ一覧" without a gap.
    if (!text.empty() && isAscii(word) && isAscii(text)) text += ' ';
    text += word;
  }
  return text;
}

// Only the part after the last underscore counts, and it is kept as text, so "card_012.png" gives
// "012" with its zero. "card_12a.png" gives an empty text, and "7.png", having no underscore,
// gives "7".
std::string numberOfName(const std::string& relative) {
  const std::string stem = std::filesystem::path(relative).stem().string();
  const size_t last = stem.find_last_of('_');
  const std::string part = last == std::string::npos ? stem : stem.substr(last + 1);
  return isNumber(part) ? part : "";
}

// Works on a copy, so the table row stays as loaded. The number token is looked for first and ends
// the work: "No.{number}" on "card_012.png" gives "No.012".
std::string captionFor(const PictureRow& row, const Subject& subject, const std::string& relative) {
  std::string caption = row.caption;
  if (const size_t number = caption.find(kNumberToken); number != std::string::npos) {
    return caption.replace(number, std::string(kNumberToken).size(), numberOfName(relative));
  }
  const size_t token = caption.find(kNameToken);
  if (token == std::string::npos) return caption;
  // The file name steps in only when the subject has no name, girl or type. A subject with a girl
  // or type but an empty name leaves the token's place empty rather than showing file name words.
  const std::string name = subject.name.empty() && subject.girl == 0 && subject.type == 0 ? wordsOfName(relative) : subject.name;
  return caption.replace(token, std::string(kNameToken).size(), name);
}

}  // namespace art
