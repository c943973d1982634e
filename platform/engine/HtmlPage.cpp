/*
 * Turns HTML into a flat list of text blocks in one forward pass, without building a tree.
 * HtmlPage::parse cuts the input into text runs and tags and feeds them in order to a Reader,
 * which gathers text until a tag that ends a block flushes it. Tags the Reader does not know
 * change nothing, so their text joins the block around them. resolveHref is separate: it works on
 * addresses alone, for links kept as written.
 */
#include "engine/HtmlPage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/Utf8.h"

namespace engine {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// "&amp;" and its kin, "&#38;" and "&#x26;"; anything else stays as written.
std::string decodeEntity(std::string_view name) {
  static const std::pair<const char*, const char*> kNamed[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                               {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const auto& [entity, text] : kNamed) {
    if (name == entity) return text;
  }
  // An empty result tells the caller that this is no entity, and the "&" then stays in the text.
  if (name.size() < 2 || name[0] != '#') return {};
  const bool hex = name[1] == 'x' || name[1] == 'X';
  uint32_t code = 0;
  const std::string_view digits = name.substr(hex ? 2 : 1);
  // Seven digits keep code within 32 bits: the largest, hex FFFFFFF, is 2^28 - 1.
  if (digits.empty() || digits.size() > 7) return {};
  for (const char c : digits) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) return {};
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  // Zero, surrogates and values past the end of Unicode have no valid encoding as text, so U+FFFD
  // takes their place.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  return utf32ToUtf8(std::u32string(1, static_cast<char32_t>(code)));
}

// The value of an attribute in a tag's inside ("a href='x' class=y").
std::string attribute(std::string_view inside, std::string_view name) {
  // Lowercasing keeps the length, so positions found in this copy also index inside, from which
  // the value is cut with its case intact.
  const std::string text = lower(inside);
  size_t at = 0;
  while ((at = text.find(name, at)) != std::string::npos) {
    // The blank before the name keeps "data-href" from matching "href". The caller therefore
    // passes the tag's inside from the end of the tag name, with the blank still in front of the
    // first attribute.
    const bool starts = at > 0 && isBlank(text[at - 1]);
    size_t next = at + name.size();
    while (next < text.size() && isBlank(text[next])) ++next;
    if (!starts || next >= text.size() || text[next] != '=') {
      at += name.size();
      continue;
    }
    ++next;
    while (next < text.size() && isBlank(text[next])) ++next;
    if (next >= text.size()) return {};
    const char quote = inside[next];
    if (quote == '"' || quote == '\'') {
      // When the closing quote is missing, the value runs to the end of the tag.
      const size_t end = inside.find(quote, next + 1);
      return std::string(
          inside.substr(next + 1, end == std::string_view::npos ? std::string_view::npos : end - next - 1));
    }
    size_t end = next;
    while (end < inside.size() && !isBlank(inside[end]) && inside[end] != '>') ++end;
    return std::string(inside.substr(next, end - next));
  }
  return {};
}

class Reader {
 public:
  HtmlPage page;

  void text(std::string_view raw) {
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '&') {
        const size_t end = raw.find(';', i);
        // A semicolon more than ten bytes on belongs to the prose, not to an entity. The longest
        // code point, "&#1114111;", has its semicolon nine bytes on and still fits.
        if (end != std::string_view::npos && end - i <= 10) {
          const std::string decoded = decodeEntity(raw.substr(i + 1, end - i - 1));
          if (!decoded.empty()) {
            append(decoded);
            i = end;
            continue;
          }
        }
      }
      if (isBlank(raw[i])) {
        // A blank is only noted here and written by append when more text follows, so runs
        // collapse and blanks at either end of a block vanish: " a \n b " gives "a b".
        pendingBlank_ = !current_.empty();
      } else {
        append(std::string_view(&raw[i], 1));
      }
    }
  }

  void tag(std::string_view inside) {
    const bool closing = !inside.empty() && inside[0] == '/';
    std::string_view body = closing ? inside.substr(1) : inside;
    size_t nameEnd = 0;
    while (nameEnd < body.size() && !isBlank(body[nameEnd]) && body[nameEnd] != '/' && body[nameEnd] != '>') ++nameEnd;
    const std::string name = lower(body.substr(0, nameEnd));
    if (name == "br") {
      // The break replaces a blank waiting before it, and append adds none after it, so "a <br> b"
      // becomes "a" and "b" on two lines with no stray spaces.
      current_ += '\n';
      pendingBlank_ = false;
    } else if (name == "title") {
      // The title's own text is what was read since the tag opened.
      if (closing) {
        // The title goes to the page and not into a block; start then discards the gathered text,
        // which would otherwise show again as a paragraph.
        page.title = trimmed(current_);
        start(HtmlBlock::Kind::Paragraph, 0);
      } else {
        // Stores what came before, so that it does not run into the title.
        flush();
      }
    } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      flush();
      // The closing tag needs no more than the flush above, which stores the text under the
      // heading's kind and level and returns to a paragraph.
      if (!closing) start(HtmlBlock::Kind::Heading, name[1] - '0');
    } else if (name == "li") {
      flush();
      if (!closing) start(HtmlBlock::Kind::ListItem, 0);
    } else if (name == "a") {
      if (closing) {
        // An anchor without href opened no link, so its closing tag must not split the paragraph
        // around it.
        if (kind_ == HtmlBlock::Kind::Link) flush();
      } else {
        const std::string href = attribute(body.substr(nameEnd), "href");
        if (!href.empty()) {
          flush();
          start(HtmlBlock::Kind::Link, 0);
          // Set after start, which clears it.
          href_ = href;
        }
      }
    } else if (name == "p" || name == "div" || name == "tr" || name == "ul" || name == "ol" || name == "table" ||
               name == "body" || name == "section" || name == "article") {
      flush();
    }
  }

  // Ends the current block and begins a plain paragraph. "See <a href='x'>this</a> now" passes
  // here at both anchor tags and at the end, giving the paragraph "See", the link "this" and the
  // paragraph "now". Blocks without text, and those past kMaxBlocks, are dropped.
  void flush() {
    std::string text = trimmed(current_);
    if (!text.empty() && page.blocks.size() < HtmlPage::kMaxBlocks) {
      page.blocks.push_back({kind_, level_, std::move(text), kind_ == HtmlBlock::Kind::Link ? href_ : std::string()});
    }
    // What follows a closed link or heading belongs to the surrounding paragraph.
    start(HtmlBlock::Kind::Paragraph, 0);
  }

 private:
  void append(std::string_view piece) {
    if (pendingBlank_ && !current_.empty() && current_.back() != '\n') current_ += ' ';
    pendingBlank_ = false;
    current_ += piece;
  }

  // Discards any gathered text, so a caller that wants it kept must flush first.
  void start(HtmlBlock::Kind kind, int level) {
    kind_ = kind;
    level_ = level;
    href_.clear();
    current_.clear();
    pendingBlank_ = false;
  }

  static std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \n") - first + 1);
  }

  HtmlBlock::Kind kind_ = HtmlBlock::Kind::Paragraph;
  int level_ = 0;
  std::string href_;
  std::string current_;
  bool pendingBlank_ = false;
};

// Where the element whose content is skipped ends ("</script>"), or the end of the text.
size_t skipContent(std::string_view html, size_t from, const std::string& name) {
  const std::string text = lower(html.substr(from));
  const size_t close = text.find("</" + name);
  // Points at the closing tag itself, which the main loop then reads as an ordinary tag. An
  // element that is never closed swallows the rest of the page.
  return close == std::string::npos ? html.size() : from + close;
}

}  // namespace

HtmlPage HtmlPage::parse(std::string_view html) {
  html = html.substr(0, std::min(html.size(), kMaxInputBytes));
  Reader reader;
  size_t at = 0;
  while (at < html.size()) {
    const size_t open = html.find('<', at);
    reader.text(html.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
    if (open == std::string_view::npos) break;
    // Tested before the search for ">", since a comment may hold whole tags.
    if (html.substr(open, 4) == "<!--") {
      const size_t end = html.find("-->", open + 4);
      at = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const size_t close = html.find('>', open);
    // A tag that is never closed ends the reading, but the flush after the loop still stores the
    // text gathered before it.
    if (close == std::string_view::npos) break;
    const std::string_view inside = html.substr(open + 1, close - open - 1);
    at = close + 1;
    // For a closing tag the name comes out empty, because "/" is among the delimiters; a stray
    // "</script>" therefore does not start another skip.
    const std::string name = lower(inside.substr(0, inside.find_first_of(" \t\r\n/>")));
    if (name == "script" || name == "style") {
      at = skipContent(html, at, name);
      continue;
    }
    reader.tag(inside);
  }
  reader.flush();
  return std::move(reader.page);
}

std::string resolveHref(const std::string& pageUrl, const std::string& href) {
  const size_t colon = href.find(':');
  const size_t slash = href.find('/');
  // A colon before any slash marks a scheme, as in "mailto:x"; in "a/b:c" the colon is part of the
  // path.
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return href;
  const size_t schemeEnd = pageUrl.find("://");
  if (schemeEnd == std::string::npos) return href;
  const size_t pathStart = pageUrl.find('/', schemeEnd + 3);
  const std::string origin = pathStart == std::string::npos ? pageUrl : pageUrl.substr(0, pathStart);
  // "//host/x" takes only the scheme from the page, colon included.
  if (href.rfind("//", 0) == 0) return pageUrl.substr(0, schemeEnd + 1) + href;
  if (!href.empty() && href[0] == '/') return origin + href;
  const std::string path = pathStart == std::string::npos ? "/" : pageUrl.substr(pathStart);
  return origin + path.substr(0, path.rfind('/') + 1) + href;
}

}  // namespace engine
