/*
 * Turns a chart's rows of lane codes into timed notes and trail pieces. build works on its own
 * copy of the rows: buildLane makes taps and long notes, buildChains follows swipes from lane to
 * lane, and buildSimultaneousTaps gathers the taps of code 3. The order matters, because
 * buildChains empties the cells it uses while buildLane still has to read them. Everything is
 * collected in out_, which owns the panels; trails refer to their notes by index in allNotes, so
 * notes are only ever appended.
 */
#include "scenes/live/ChartBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int kEmpty = LiveChart::kEmpty;

bool isOneOf(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}
bool isTapCode(int code) { return isOneOf(code, {1, 12, 13}); }
bool isLongCode(int code) { return isOneOf(code, {2, 8, 9, 10, 11}); }
// The same two codes open and close a chain; which of the two a cell does depends on whether a
// chain reaches it.
bool isChainEdge(int code) { return code == 4 || code == 6; }
// Leaves out 5 and 7, the codes a chain merely passes through.
bool isSwipeMark(int code) { return isOneOf(code, {4, 6, 14, 15}); }
bool isTurn(int code) { return code == 14 || code == 15; }
bool readsAsZero(int code) { return code <= 0; }
}  // namespace

ChartBuilder::ChartBuilder(const LaneLayout& layout, ChartTiming timing) : layout_(layout), timing_(timing) {}

ChartObjects ChartBuilder::build(const LiveChart& chart) {
  rows_ = chart.rows();
  for (LiveChart::Row& row : rows_) {
    // Lanes the layout does not have are emptied, so the later loops can run over all kLanes
    // without asking the layout for a missing lane.
    for (int lane = layout_.laneCount(); lane < LiveChart::kLanes; ++lane) row.cells[lane] = kEmpty;
  }
  out_ = ChartObjects{};
  for (int lane = 0; lane < LiveChart::kLanes; ++lane) buildLane(lane);
  buildChains();
  buildSimultaneousTaps();
  // The active lists hold plain pointers to panels owned by the all lists. Moving the result moves
  // only the owners, so the pointers stay good after the return.
  out_.activeNotes = sortNodes(out_.allNotes);
  out_.activeTrails = sortNodes(out_.allTrails);
  // The explicit move is needed because out_ is a member and its unique_ptr lists cannot be
  // copied. The next build starts from a fresh object.
  return std::move(out_);
}

std::vector<Panel*> ChartBuilder::sortNodes(const std::vector<std::unique_ptr<Panel>>& list) {
  std::vector<Panel*> sorted;
  sorted.reserve(list.size());
  for (const auto& panel : list) sorted.push_back(panel.get());
  // Latest spawn first, so the panel due next stands at the back. The stable sort keeps panels
  // with equal times in the order they were built.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Panel* a, const Panel* b) { return a->spawnTime > b->spawnTime; });
  return sorted;
}

// With an offset of 1 s and 0.25 s per tick, tick 8 is due at 3 s. A note spawns travelTime
// earlier.
float ChartBuilder::perfectTimeOf(int row) const {
  return timing_.timingOffset + static_cast<float>(rows_[row].tick) * timing_.secondsPerTick;
}

Panel* ChartBuilder::addNote(int kind, int lane, int row) {
  auto note = std::make_unique<Panel>();
  note->kind = kind;
  note->lane = lane;
  // Taken before the note is appended, so the id is kIdBase plus the note's own index. The
  // returned pointer survives later growth of the list, as the panel itself does not move.
  note->id = Panel::kIdBase + static_cast<int>(out_.allNotes.size());
  note->perfectTime = perfectTimeOf(row);
  note->spawnTime = note->perfectTime - timing_.travelTime;
  note->setPath(layout_.lane(lane).start, layout_.lane(lane).perfect);
  out_.allNotes.push_back(std::move(note));
  return out_.allNotes.back().get();
}

// Looks through the whole row for something else to hit. No caller's own code is among those
// tested, and chain cells are emptied before they ask, so a note does not count itself.
bool ChartBuilder::isSimultaneous(int row, bool flickTail) const {
  const int count = static_cast<int>(rows_.size());
  for (int lane = 0; lane < LiveChart::kLanes; ++lane) {
    const int code = cell(row, lane);
    if (isOneOf(code, {3, 8, 9}) || (flickTail && isSwipeMark(code))) return true;
    // A 2 counts only at an end of its hold, where a neighbouring cell reads as zero; a 2 between
    // two others is just the hold going on.
    if (code != 2) continue;
    const bool before = row >= 2 && readsAsZero(cell(row - 1, lane));
    const bool after = row + 1 < count && readsAsZero(cell(row + 1, lane));
    if (before || after) return true;
  }
  return false;
}

// Walks one lane in time order. The first long code opens a note, and each further one moves that
// note's tail on and adds one tick of trail. Codes 2, 2, 2 and then an empty cell make one panel
// with two trail stretches, counted twice in noteCount: once for the head and once for the tail.
void ChartBuilder::buildLane(int lane) {
  const int count = static_cast<int>(rows_.size());
  float alpha = 0;
  Panel* open = nullptr;
  int openIndex = -1;
  float lastSpawn = 0;
  float lastPerfect = 0;
  for (int r = 0; r < count; ++r) {
    const int code = cell(r, lane);
    // An empty cell ends the hold and lets the next trail fade in from 0. A code that fits no
    // branch, such as 3 or a swipe code, leaves the open note as it is.
    if (code == kEmpty) {
      alpha = 0;
      open = nullptr;
    } else if (isTapCode(code)) {
      open = nullptr;
      Panel* note = addNote(Panel::kTap, lane, r);
      note->flickKind = code == 13 ? 1 : code == 12 ? 2 : 0;
      if (code != 1) note->isSimultaneous = isSimultaneous(r, false);
      ++out_.noteCount;
    } else if (isLongCode(code) && !open) {
      open = addNote(Panel::kLong, lane, r);
      openIndex = static_cast<int>(out_.allNotes.size()) - 1;
      bool swipeInRow = false;
      for (int j = 0; j < LiveChart::kLanes; ++j) swipeInRow = swipeInRow || isSwipeMark(cell(r, j));
      open->headKind = (code == 8 || code == 9 || swipeInRow) ? 2 : 0;
      // Stays so if no second long code follows; the first tail found below changes it to kHidden.
      open->endState = Panel::kJudged;
      // Reads a swipe cell of the row before, which buildChains will empty later.
      open->fromSwipe = r > 0 && isChainEdge(cell(r - 1, lane));
      lastSpawn = open->spawnTime;
      lastPerfect = open->perfectTime;
      ++out_.noteCount;
    } else if (isLongCode(code)) {
      open->endPerfectTime = perfectTimeOf(r);
      open->endSpawnTime = open->endPerfectTime - timing_.travelTime;
      open->endState = Panel::kHidden;
      if (code == 8 || code == 9) {
        open->tailKind = 2;
      } else if (code == 10 || code == 11) {
        open->tailKind = code == 11 ? 3 : 4;
        open->isSimultaneous = isSimultaneous(r, true);
      } else {
        open->tailKind = 1;
        bool multiInRow = false;
        bool swipeInRow = false;
        for (int j = 0; j < LiveChart::kLanes; ++j) {
          multiInRow = multiInRow || cell(r, j) == 3;
          swipeInRow = swipeInRow || isSwipeMark(cell(r, j));
        }
        if (multiInRow) open->isSimultaneous = 1;
        if (swipeInRow) open->tailKind = 2;
      }
      bool isLast = true;
      // The tail is counted only where the hold really stops. Where it runs into a chain edge, the
      // chain's head is counted instead.
      if (r + 1 < count && cell(r + 1, lane) != kEmpty) {
        if (isChainEdge(cell(r + 1, lane))) open->intoSwipe = 1;
        isLast = false;
      } else {
        ++out_.noteCount;
      }
      // alpha goes by reference, so the fade carries on from one tick's pieces to the next.
      addLocus(lane, lastSpawn, lastPerfect, alpha, isLast, openIndex);
      lastSpawn = open->endSpawnTime;
      lastPerfect = open->endPerfectTime;
    }
  }
}

void ChartBuilder::addLocus(int lane, float spawnTime, float perfectTime, float& alpha, bool isLast,
                            int ownerIndex) {
  const LaneLayout::Lane& points = layout_.lane(lane);
  const float distance = points.start.distance(points.perfect);
  // A tick longer than the whole travel (an absurd tempo) still needs no more pieces than the lane.
  const float perTick = std::min(distance / (timing_.travelTime / timing_.secondsPerTick), distance);
  // Rounded up, and the piece length is then fitted so that the pieces fill the tick exactly: 480
  // of distance in 1.5 s at 0.125 s per tick gives 40 per tick, and 4 pieces would be 10 long
  // each.
  const int pieces = static_cast<int>(std::ceil(perTick / kPixelsPerStraightPiece));
  // A lane without length yields no pieces; leaving here avoids dividing by zero.
  if (pieces <= 0) return;
  out_.straightPieceSize = {kStraightPieceWidth, perTick / static_cast<float>(pieces)};
  for (int i = 0; i < pieces; ++i) {
    auto piece = std::make_unique<Panel>();
    // The pieces share out the tick: 4 pieces in 0.125 s follow each other by 0.03125 s.
    const float shift = static_cast<float>(i) * timing_.secondsPerTick / static_cast<float>(pieces);
    piece->kind = Panel::kTrail;
    piece->trailKind = 0;
    piece->lane = lane;
    piece->spawnTime = spawnTime + shift;
    piece->perfectTime = perfectTime + shift;
    piece->setPath(points.start, points.perfect);
    piece->id = Panel::kIdBase + static_cast<int>(out_.allTrails.size());
    piece->ownerIndex = ownerIndex;
    piece->trailAlpha = alpha;
    out_.allTrails.push_back(std::move(piece));
    // Changed after use, so a new hold's first piece has alpha 0. It climbs to kTrailAlphaMax and
    // sinks towards 0 during the last tick.
    alpha = isLast ? std::max(alpha - kTrailAlphaStep, 0.0f) : std::min(alpha + kTrailAlphaStep, kTrailAlphaMax);
  }
}

// Lays pieces across from one lane's path to the other's, each a little later than the one before.
// The share runs from 1 / kSlantedPieces to 1, so the last piece lies on the target lane.
void ChartBuilder::addLocus2(int fromLane, int toLane, int ticks, float spawnTime, float perfectTime,
                             int ownerIndex) {
  const LaneLayout::Lane& a = layout_.lane(fromLane);
  const LaneLayout::Lane& b = layout_.lane(toLane);
  out_.slantedPieceSize = {a.perfect.distance(b.perfect) / kSlantedPieces, kSlantedPieceHeight};
  // Spreads the whole gap between the two points over the pieces: 4 ticks of 0.125 s are 0.5 s,
  // divided by kSlantedPieces.
  const float step = timing_.secondsPerTick / kSlantedPieces * static_cast<float>(ticks);
  for (int i = 0; i < kSlantedPieces; ++i) {
    auto piece = std::make_unique<Panel>();
    const float along = static_cast<float>(i + 1) / kSlantedPieces;
    piece->kind = Panel::kTrail;
    piece->trailKind = 1;
    piece->lane = fromLane;
    piece->spawnTime = spawnTime + static_cast<float>(i) * step;
    piece->perfectTime = perfectTime + static_cast<float>(i) * step;
    piece->setPath(a.start + (b.start - a.start) * along, a.perfect + (b.perfect - a.perfect) * along);
    piece->id = Panel::kIdBase + static_cast<int>(out_.allTrails.size());
    piece->ownerIndex = ownerIndex;
    piece->trailAlpha = kTrailAlphaMax;
    out_.allTrails.push_back(std::move(piece));
  }
}

// Each edge still standing opens a chain. continueChain empties the cells it takes, so a closing
// edge is not met again here as a new head.
void ChartBuilder::buildChains() {
  const int count = static_cast<int>(rows_.size());
  for (int r = 0; r < count; ++r) {
    for (int lane = 0; lane < LiveChart::kLanes; ++lane) {
      const int code = cell(r, lane);
      if (!isChainEdge(code)) continue;
      rows_[r].cells[lane] = kEmpty;
      Panel* head = addNote(Panel::kSwipe, lane, r);
      head->isScored = true;
      head->swipeDir = code == 4 ? 0 : 1;
      // Code 2 cells are not emptied by the chains, so a hold leading into this swipe can still be
      // seen.
      head->intoSwipe = r > 0 && cell(r - 1, lane) == 2;
      head->isSimultaneous = isSimultaneous(r, false);
      head->chainJudged = -1;
      ++out_.noteCount;
      continueChain(head, r, lane);
    }
  }
}

// From the head on, takes the next swipe code in a lane beside the current one and goes on from
// there; rows without one are skipped. Code 4 in lane 1, 5 in lane 2 and 4 in lane 3 on successive
// rows give a head and two points, of which the head and the closing edge are counted. If no edge
// closes the chain, it keeps the points found so far.
void ChartBuilder::continueChain(Panel* head, int row, int lane) {
  const int count = static_cast<int>(rows_.size());
  Panel* previous = head;
  int previousRow = row;
  int previousCode = 0;
  int current = lane;
  for (int u = row + 1; u < count; ++u) {
    for (int j = 0; j < LiveChart::kLanes; ++j) {
      if (std::abs(j - current) != 1) continue;
      const int code = cell(u, j);
      const bool passOrTurn = isOneOf(code, {5, 7, 14, 15});
      if (!passOrTurn && !isChainEdge(code)) continue;
      rows_[u].cells[j] = kEmpty;
      Panel* point = addNote(Panel::kSwipe, j, u);
      point->chainHead = head;
      point->chainIndex = static_cast<int>(head->chain.size());
      head->chain.push_back(point);
      // The turn is recorded on the point after it, since only there is the new direction known:
      // from lane 2 to lane 1 gives 12, to lane 3 gives 13.
      if (isTurn(previousCode)) {
        point->hasTurn = true;
        point->turnLane = previous->lane;
        point->turnReverse = j < previous->lane ? 12 : 13;
      }
      // The stretch starts at the previous point's times but belongs to the point just added, the
      // last in allNotes.
      addLocus2(current, j, rows_[u].tick - rows_[previousRow].tick, previous->spawnTime, previous->perfectTime,
                static_cast<int>(out_.allNotes.size()) - 1);
      if (isChainEdge(code)) {
        point->swipeDir = code == 4 ? 0 : 1;
        point->isScored = true;
        point->isChainEnd = true;
        point->fromSwipe = u + 1 < count && cell(u + 1, j) == 2;
        point->isSimultaneous = isSimultaneous(u, false);
        ++out_.noteCount;
        return;
      }
      point->swipeDir = (code == 5 || code == 15) ? 0 : 1;
      if (isTurn(code)) {
        point->isScored = true;
        point->isSimultaneous = isSimultaneous(u, false);
      }
      previous = point;
      previousRow = u;
      previousCode = code;
      current = j;
    }
  }
}

void ChartBuilder::buildSimultaneousTaps() {
  // Tap ids go on from those addNote gave out. They are counted separately because a row adds one
  // panel but may hold several taps: after 40 notes, two taps take kIdBase + 40 and + 41. A later
  // addNote would hand out the same ids, so this step comes after the other builders.
  int nextTapId = Panel::kIdBase + static_cast<int>(out_.allNotes.size());
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    Panel* note = nullptr;
    for (int lane = 0; lane < LiveChart::kLanes; ++lane) {
      if (cell(r, lane) != 3) continue;
      const LaneLayout::Lane& points = layout_.lane(lane);
      // The row's first code 3 makes the panel and gives it its lane and start; the others only
      // add their taps.
      if (!note) {
        auto made = std::make_unique<Panel>();
        made->kind = Panel::kMultiTap;
        made->lane = lane;
        made->perfectTime = perfectTimeOf(r);
        made->spawnTime = made->perfectTime - timing_.travelTime;
        made->startPos = points.start;
        out_.allNotes.push_back(std::move(made));
        note = out_.allNotes.back().get();
      }
      Panel::PanelInfo tap;
      tap.lane = lane;
      tap.startPos = points.start;
      tap.perfectPos = points.perfect;
      tap.travelDistance = points.start.distance(points.perfect);
      tap.travelAngle = std::atan2(points.perfect.y - points.start.y, points.perfect.x - points.start.x);
      tap.id = nextTapId++;
      note->taps.push_back(tap);
      ++out_.noteCount;
    }
  }
}
