// One page of an event's server ranking as the ranking lists draw it: the entries in two
// columns (the player's own in its own frame) in a list window, and under them the page
// number, the paging arrows and the jump to the own page or the top.
#pragma once

#include <string>
#include <vector>

#include "core/Variant.h"
#include "engine/Node.h"

class BaseNode;

namespace rankingpage {

struct Names {
  const char* prefix;    // of the paging names sent to the scene
  const char* ownKey;    // the own rank in the page header
  const char* valueKey;  // of the rows
  const char* unit;
  int myPageTag;
  int topTag;
  int arrowTag;
  // The paging names go to the scene's song-ranking handler, not its event bus.
  bool isSongRanking = false;
};

inline constexpr Names kPoints{"onPointRanking", "pointranking", "totaleventpoint", " Pt", 10, 20, 10};
inline constexpr Names kHighScores{"onHighScoreRanking", "highscoreranking", "highscore", "", 30, 40, 20};
inline constexpr Names kSongClearCounts{"onClearCountRanking", "clearcountranking", "clearcount", " 回", 10, 20, 10, true};
inline constexpr Names kSongHighScores{"onHighScoreRanking", "highscoreranking", "highscore", "", 30, 40, 20, true};

// The entries' frames in a window of the height, in order.
std::vector<engine::Node*> addEntries(BaseNode& panel, engine::Node* page, const FieldMapList& rows, float windowHeight,
                                      const Names& names);
// The page number, the four arrows and the jump button (to the top when toTop, else to the
// own page); each sends its paging name to the panel's scene.
void addPager(BaseNode& panel, engine::Node* page, const Names& names, int pageNumber, bool toTop);
// A page's number and whether it is the page of the own rank.
struct Position {
  int current = 1;
  bool isOwnPage = false;
};
Position positionOf(const FieldMap& header, const char* ownKey);
// The button sound and effect, then the name to the panel's scene.
void send(BaseNode& panel, engine::Ref* sender, const std::string& name, const Names& names = kPoints);

}  // namespace rankingpage
