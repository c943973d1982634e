// Subjects: who or what a picture shows, read from the master tables: the girl and her name
// on a character picture, a card's name, attribute and rarity, an item's name, a song's title.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

// A live lane on a 1136 x 640 screen, y up from the bottom: where its notes come into view
// and where they are judged (the lane's button).
struct LanePath {
  double startX = 0;
  double startY = 0;
  double perfectX = 0;
  double perfectY = 0;
};

struct Subject {
  // Girl number (her colour); 0 when the picture shows no girl.
  int girl = 0;
  // The words that go on the picture: her or the card's or item's name, the song's title.
  std::string name;
  // Card attribute ("TYPE") and rarity ("RARE").
  int type = 0;
  int rare = 0;
  // A second number from the path: evolution, item kind, model part, note design.
  int number = 0;
  // The live's lanes, on the live's backgrounds.
  std::vector<LanePath> lanes;
  // The girl's name colour in the stories (0xRRGGBB), which the screens write her numbers in;
  // -1 when the scripts give none.
  long nameColour = -1;
};

class Subjects {
 public:
  // Reads the tables it knows from the source folder's tables/ (cards, girls, items and the girls'
  // limit-break items, name plates, songs, the live's lanes, the girls' name colours) and the
  // tutorial's songs beside them in packaged/; false when a table is unreadable.
  bool load(const std::string& tablesDir);
  // What the picture at the path (relative to the resource root) shows.
  Subject of(const std::string& relative) const;

 private:
  Subject card(int id, int evolution) const;
  // The girl's first card (her lowest id) at that evolution; none when she has no card.
  Subject firstCardOf(int girl, int evolution) const;
  Subject item(int type, int id) const;

  struct Card {
    int girl = 0;
    std::string name;
    int type = 0;
    int rare = 0;
  };
  std::map<int, Card> cards_;
  std::map<int, std::string> girls_;
  std::map<int, std::string> items_;
  // Each girl's limit-break item id.
  std::map<int, int> limitBreakItems_;
  std::map<int, std::string> plates_;
  std::map<int, std::string> songs_;
  std::map<int, long> nameColours_;
  std::vector<LanePath> lanes_;
};

}  // namespace art
