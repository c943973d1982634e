// HtmlPage: what a web view shows of an HTML page: its title and, in order, its headings,
// paragraphs, list items and links, as plain text. Scripts, styles and everything else are
// left out. Any input reads to some page (a broken one to less of it); nothing throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HtmlBlock {
  enum class Kind { Heading, Paragraph, ListItem, Link };
  Kind kind = Kind::Paragraph;
  int level = 0;     // headings: 1 to 6
  std::string text;  // plain text, blanks collapsed, line breaks kept
  std::string href;  // links: the address as written
};

struct HtmlPage {
  static constexpr size_t kMaxInputBytes = 1 << 20;
  static constexpr size_t kMaxBlocks = 2000;

  std::string title;
  std::vector<HtmlBlock> blocks;

  static HtmlPage parse(std::string_view html);
};

// The address a link leads to from the page: an absolute address as it stands, one from
// the root on the page's host, any other from the page's folder.
std::string resolveHref(const std::string& pageUrl, const std::string& href);

}  // namespace engine
