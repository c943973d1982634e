/*
 * Runs the rooms in which several players choose songs and parties and play a live together, with
 * computer members filling free places. There is no timer: a room moves on only when a request
 * reaches it and calls advance(), which drops silent members, seats and plays the computers and
 * makes the server's own moves. A member's status is the "rst" text of its row, and the lowest
 * status among the members tells how far the room is. Members make some steps through update(),
 * moveRoom() makes the others. Any call that adds or erases members invalidates pointers to them,
 * so they are looked up again afterwards.
 */
#include "server/PvpRooms.h"

#include <algorithm>
#include <cstdlib>

#include "server/ComputerPlayers.h"
#include "server/Http.h"

namespace devserver {
namespace {

constexpr int kMinRoomSize = 2;
constexpr int kMaxRoomSize = 8;
constexpr size_t kMaxRoomNameBytes = 60;
// Nine digits give at most 999999999, which fits an int and keeps std::stoll from throwing on a
// long text.
constexpr size_t kMaxDigits = 9;
constexpr int kRoomIdLow = 10000;
constexpr int kRoomIdHigh = 99999;
constexpr int kLowestDifficulty = 1;
constexpr int kHighestDifficulty = 5;
constexpr long long kMaxPartyTotal = 10000000;
constexpr long long kMaxScore = 100000000;
constexpr long long kMaxCombo = 100000;
// Rooms nobody has asked about for this many drop-out spans are forgotten.
constexpr double kForgetAfterSpans = 10;
// A computer member scores about what the people in its room scored: from 70 to 110 percent
// of the best of them.
constexpr int kComputerScoreLowPercent = 70;
constexpr int kComputerScoreHighPercent = 110;
// Sets the running combo of a computer member in its live: 90.5 seconds after the start it shows
// 181.
constexpr int kComputerCombosPerSecond = 2;

// Keys a member's row carries from its create or join request, as sent (integers only).
constexpr const char* kCardKeys[] = {"upcid", "upcst"};
// "0" also means "not yet": "uv1" at "0" is a member without a proposal, "mid" at "0" a room
// without a drawn song. Both are tested as text, so they must start exactly so.
constexpr const char* kZeroKeys[] = {"ut", "uv1", "uv2", "uv3", "mid", "mdif", "mv1", "mv2", "mv3", "mv4", "mv5"};
constexpr const char* kEmptyKeys[] = {"uvs1", "uvs2", "mvs1", "mvs2"};

// A missing key and an empty value look the same to the callers, which refuse or default both.
std::string field(const PvpRooms::Row& row, const char* key) {
  const auto found = row.find(key);
  return found == row.end() ? std::string() : found->second;
}

// A whole number within [low, high], or nullopt.
std::optional<long long> integer(const PvpRooms::Row& row, const char* key, long long low, long long high) {
  const std::string text = field(row, key);
  // Only an optional minus and plain digits pass: "-12" and "007" are taken, while "+5", " 5",
  // "5.0" and "-" are refused.
  const bool negative = !text.empty() && text.front() == '-';
  const std::string digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.size() > kMaxDigits || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const long long value = (negative ? -1 : 1) * std::stoll(digits);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A score may come as text holding a decimal number.
std::optional<long long> score(const PvpRooms::Row& row) {
  const std::string text = field(row, "mv2");
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be the number. The negated comparison also refuses NaN, which strtod reads
  // from "nan" and which would pass a plain value < 0. The cast then drops the fraction, so
  // "1234.9" becomes 1234.
  if (text.empty() || end != text.c_str() + text.size() || !(value >= 0) || value > kMaxScore) return std::nullopt;
  return static_cast<long long>(value);
}

// The status text is written by newMember() and setStatus() only, from an int, so atoi needs no
// error check here.
int status(const PvpRooms::Row& row) { return std::atoi(field(row, "rst").c_str()); }

// The moves a member makes on its own row; the others are the server's.
bool isMemberStep(long long from, long long to) {
  using R = PvpRooms;
  // These are the steps update() accepts, and the ones it may recognise as sent twice. A new
  // member step has to be added both here and there.
  const std::pair<int, int> steps[] = {{R::kCreated, R::kWaiting}, {R::kChoosingSong, R::kSongProposed},
                                       {R::kSongProposed, R::kPartyChosen}, {R::kInLive, R::kLiveFinished}};
  return std::find(std::begin(steps), std::end(steps), std::pair<int, int>(static_cast<int>(from), static_cast<int>(to))) !=
         std::end(steps);
}

PvpRooms::Answer failed(PvpRooms::Outcome outcome) {
  PvpRooms::Answer answer;
  answer.outcome = outcome;
  return answer;
}

}  // namespace

PvpRooms::PvpRooms(std::function<double()> clock, unsigned seed) : clock_(std::move(clock)), random_(seed) {}

// The pointer holds until the room is erased from rooms_.
PvpRooms::Room* PvpRooms::find(const std::string& roomId) {
  const auto found = rooms_.find(roomId);
  return found == rooms_.end() ? nullptr : &found->second;
}

// Computer members are passed over, so a request under a computer's user id finds no member and
// cannot act for it. The pointer goes into room.members and is lost when that grows or shrinks.
PvpRooms::Member* PvpRooms::memberOf(Room& room, const std::string& userId) {
  for (Member& member : room.members) {
    if (!member.computer && field(member.row, "uid") == userId) return &member;
  }
  return nullptr;
}

std::string PvpRooms::newRoomId() {
  std::uniform_int_distribution<int> digits(kRoomIdLow, kRoomIdHigh);
  std::string id;
  do {
    // One of 90000 five-digit ids, drawn again while a room already has it.
    id = std::to_string(digits(random_));
  } while (rooms_.count(id));
  return id;
}

// The identity comes from who, never from the request's fields; only the card keys are taken from
// those, and a value that is missing or malformed becomes 0. order is the member's place in the
// sequence of joining, starting at 1 for the creator.
PvpRooms::Member PvpRooms::newMember(const PvpPlayer& who, const Row& fields, int order, int status, int size,
                                     bool computer) {
  Member member;
  member.computer = computer;
  member.lastSeen = clock_();
  member.actAt = member.lastSeen + settings_.computerPaceSeconds;
  Row& row = member.row;
  row = {{"id", std::to_string(nextEntryId_++)}, {"uid", who.userId}, {"un", who.name},
         {"ur", std::to_string(who.rank)}, {"rst", std::to_string(status)}, {"roid", std::to_string(order)},
         {"rnum", std::to_string(size)}};
  for (const char* key : kCardKeys) row[key] = std::to_string(integer(fields, key, 0, 1LL << 30).value_or(0));
  for (const char* key : kZeroKeys) row[key] = "0";
  for (const char* key : kEmptyKeys) row[key] = "";
  return member;
}

PvpRooms::Answer PvpRooms::create(const PvpPlayer& who, const Row& fields) {
  // Idle rooms go first, which also frees their ids for the new room.
  forgetIdleRooms();
  const auto isPrivate = integer(fields, "isp", 0, 1);
  const auto size = integer(fields, "rnum", kMinRoomSize, kMaxRoomSize);
  const auto eventId = integer(fields, "eid", 0, 1LL << 30);
  const auto firstStatus = integer(fields, "rst", kCreated, kWaiting);
  const std::string name = field(fields, "rn");
  if (!isPrivate || !size || !eventId || !firstStatus || name.empty() || !isAcceptableText(name, kMaxRoomNameBytes)) {
    return failed(Outcome::badRequest);
  }
  // A private room starts unnamed; a public one opens at once.
  if (*firstStatus != (*isPrivate ? kCreated : kWaiting)) return failed(Outcome::badStatus);
  Room room;
  room.id = newRoomId();
  room.name = name;
  room.isPrivate = *isPrivate == 1;
  room.eventId = static_cast<int>(*eventId);
  room.size = static_cast<int>(*size);
  // Two clocks start here: timedOut() measures from changedAt, and the wait for a computer member
  // runs from joinedAt.
  room.changedAt = room.joinedAt = clock_();
  room.members.push_back(newMember(who, fields, 1, static_cast<int>(*firstStatus), room.size, false));
  // The move empties the local room, so the answer is built from the stored one.
  const auto& stored = rooms_.emplace(room.id, std::move(room)).first->second;
  return roomAnswer(stored);
}

// True for an empty room as well, so callers that need a member check for that themselves. A
// private room still at kCreated is not waiting, and nobody can join it until it has its name.
bool PvpRooms::waiting(const Room& room) const {
  return std::all_of(room.members.begin(), room.members.end(), [](const Member& m) { return status(m.row) == kWaiting; });
}

PvpRooms::Answer PvpRooms::join(const PvpPlayer& who, const std::string& roomId, const Row& fields) {
  Room* room = find(roomId);
  if (!room) return failed(Outcome::notFound);
  // Silent members are dropped before the places are counted, so theirs can be taken.
  advance(*room);
  // A room whose people have all dropped out is gone; no one joins it.
  if (room->members.empty()) {
    rooms_.erase(roomId);
    return failed(Outcome::notFound);
  }
  // A join sent twice adds no second row: the member gets the room as it stands.
  if (memberOf(*room, who.userId)) return roomAnswer(*room);
  if (!waiting(*room) || static_cast<int>(room->members.size()) >= room->size) return failed(Outcome::full);
  int order = 0;
  // One above the highest number in use rather than the member count: when 2 of 1, 2 and 3 has
  // left, the next is 4, and no two members share a number.
  for (const Member& member : room->members) order = std::max(order, std::atoi(field(member.row, "roid").c_str()));
  room->members.push_back(newMember(who, fields, order + 1, kWaiting, room->size, false));
  room->joinedAt = clock_();
  // When this join fills the room, the move to the song choice happens now, and the answer already
  // shows it.
  advance(*room);
  return roomAnswer(*room);
}

PvpRooms::Answer PvpRooms::autoJoin(const PvpPlayer& who, int eventId, const Row& fields) {
  forgetIdleRooms();
  for (auto& [id, room] : rooms_) {
    if (room.isPrivate || room.eventId != eventId || memberOf(room, who.userId)) continue;
    // This may drop silent members or seat a computer, so the free place is counted only
    // afterwards. It never erases the room itself, which keeps the loop's iterator valid.
    advance(room);
    if (!room.members.empty() && waiting(room) && static_cast<int>(room.members.size()) < room.size) {
      // join() can erase the room, so the loop must not go on after it.
      return join(who, id, fields);
    }
  }
  return failed(Outcome::notFound);
}

PvpRooms::Answer PvpRooms::update(const std::string& userId, const Row& fields) {
  Room* room = find(field(fields, "rid"));
  Member* member = room ? memberOf(*room, userId) : nullptr;
  if (!member) return failed(Outcome::notFound);
  // The row written is always the holder's: a request naming another member is refused.
  const std::string named = field(fields, "uid");
  if (!named.empty() && named != userId) return failed(Outcome::badRequest);
  // This may drop the sender too, if it was silent longer than dropOutSeconds, and it can shift
  // the members in memory; hence the second lookup.
  advance(*room);
  member = memberOf(*room, userId);
  if (!member) return failed(Outcome::notFound);
  const auto from = integer(fields, "orst", 0, kLiveFinished);
  const auto to = integer(fields, "rst", 0, kLiveFinished);
  if (!from || !to) return failed(Outcome::badStatus);
  // A step sent again because its answer came too late for the client: the step stands as
  // first made (the room may have moved on since), and the answer is the room's.
  if (isMemberStep(*from, *to) && status(member->row) >= *to) {
    // What the repeated request carries is not read: a second proposal with another song leaves
    // the first one in place.
    member->lastSeen = clock_();
    return answerTo(*room, userId);
  }
  // Past this point each branch checks all its fields before it writes one, so a refused step
  // leaves the row as it was.
  if (*from != status(member->row)) return failed(Outcome::badStatus);
  Row& row = member->row;
  if (*from == kCreated && *to == kWaiting) {
    const std::string name = field(fields, "rn");
    if (name.empty() || !isAcceptableText(name, kMaxRoomNameBytes)) return failed(Outcome::badRequest);
    room->name = name;
    // The wait for a computer member counts from the opening, not from the time the room was
    // created.
    room->joinedAt = clock_();
  } else if (*from == kChoosingSong && *to == kSongProposed) {
    const auto song = integer(fields, "uv1", 1, 1LL << 30);
    const auto drawn = integer(fields, "uv2", 0, kRandomSong);
    // "uv2" has two legal values, 0 and kRandomSong; the range check alone does not ensure that.
    if (!song || !drawn || (*drawn != 0 && *drawn != kRandomSong)) return failed(Outcome::badRequest);
    row["uv1"] = std::to_string(*song);
    row["uv2"] = std::to_string(*drawn);
  } else if (*from == kSongProposed && *to == kPartyChosen && field(row, "mid") != "0") {
    // Reached only once the song is drawn; before that the step falls through to badStatus, since
    // there is no chart to choose a difficulty for.
    const auto difficulty = integer(fields, "mdif", kLowestDifficulty, kHighestDifficulty);
    const auto total = integer(fields, "ut", 0, kMaxPartyTotal);
    if (!difficulty || !total) return failed(Outcome::badRequest);
    row["mdif"] = std::to_string(*difficulty);
    row["ut"] = std::to_string(*total);
  } else if (*from == kInLive && *to == kLiveFinished) {
    const auto points = score(fields);
    const auto combo = integer(fields, "mv3", 0, kMaxCombo);
    if (!points || !combo) return failed(Outcome::badRequest);
    row["mv2"] = std::to_string(*points);
    row["mv3"] = std::to_string(*combo);
  } else {
    return failed(Outcome::badStatus);
  }
  member->lastSeen = clock_();
  setStatus(*room, *member, static_cast<int>(*to));
  // The step may have been the last one the room waited for, so the room moves on in the same
  // call. The member pointer must not be used after this.
  advance(*room);
  return answerTo(*room, userId);
}

PvpRooms::Answer PvpRooms::poll(const std::string& userId, const std::string& roomId) {
  Room* room = find(roomId);
  Member* member = room ? memberOf(*room, userId) : nullptr;
  if (!member) return {};
  // Set before advance(), so that the poll itself keeps the member from being dropped as silent.
  member->lastSeen = clock_();
  advance(*room);
  // Asked after advance(), because a move or a drop-out there restarts the time that is measured.
  if (timedOut(*room)) return failed(Outcome::timeOut);
  if (!memberOf(*room, userId)) return {};
  return answerTo(*room, userId);
}

PvpRooms::Answer PvpRooms::postLive(const std::string& userId, const std::string& roomId, int combo) {
  Room* room = find(roomId);
  Member* member = room ? memberOf(*room, userId) : nullptr;
  if (!member) return {};
  member->lastSeen = clock_();
  // Outside the live the post only shows that the member is still there. The combo is brought into
  // range instead of refused: -5 is kept as 0.
  if (status(member->row) == kInLive) member->row["mv1"] = std::to_string(std::clamp<long long>(combo, 0, kMaxCombo));
  advance(*room);
  if (timedOut(*room)) return failed(Outcome::timeOut);
  return answerTo(*room, userId);
}

PvpRooms::Answer PvpRooms::cancel(const std::string& userId, const std::string& roomId) {
  Room* room = find(roomId);
  Member* member = room ? memberOf(*room, userId) : nullptr;
  if (!member) return failed(Outcome::notFound);
  // A cancel may cross the room's filling: until the live it is let go, and the others find one
  // member short as after a drop-out.
  if (status(member->row) >= kInLive) return failed(Outcome::badStatus);
  // Turns the pointer into the iterator that erase() needs.
  room->members.erase(room->members.begin() + (member - room->members.data()));
  room->changedAt = clock_();
  const bool anyPerson = std::any_of(room->members.begin(), room->members.end(), [](const Member& m) { return !m.computer; });
  // Computer members alone do not keep a room; it goes with its last person.
  if (!anyPerson) rooms_.erase(roomId);
  return {};
}

// Each finished live pays once, through the member's paid mark. dropSilentMembers() spares
// finished members, so a player who was quiet after the live can still be paid, until
// forgetIdleRooms() removes the room. With several unpaid lives the first one found is taken, and
// one payLive() settles one of them.
PvpRooms::Member* PvpRooms::unpaidLive(const std::string& userId, int eventId) {
  for (auto& [id, room] : rooms_) {
    if (room.eventId != eventId) continue;
    Member* member = memberOf(room, userId);
    if (member && status(member->row) == kLiveFinished && !member->paid) return member;
  }
  return nullptr;
}

bool PvpRooms::hasUnpaidLive(const std::string& userId, int eventId) { return unpaidLive(userId, eventId) != nullptr; }

void PvpRooms::payLive(const std::string& userId, int eventId) {
  if (Member* member = unpaidLive(userId, eventId)) member->paid = true;
}

// nullopt means the caller has no place in the room, an empty list that nobody else is there. The
// rows are copies as they stand, computers included; the room is not advanced.
std::optional<std::vector<PvpRooms::Row>> PvpRooms::othersOf(const std::string& userId, const std::string& roomId) {
  Room* room = find(roomId);
  if (!room || !memberOf(*room, userId)) return std::nullopt;
  std::vector<Row> others;
  for (const Member& member : room->members) {
    if (field(member.row, "uid") != userId) others.push_back(member.row);
  }
  return others;
}

std::vector<PvpRooms::Row> PvpRooms::rowsOf(const std::string& roomId) const {
  const auto found = rooms_.find(roomId);
  return found == rooms_.end() ? std::vector<Row>{} : roomAnswer(found->second).rows;
}

void PvpRooms::advance(Room& room) {
  // The order matters. Silent members go first, so that no later step counts them. The room moves
  // before the computers act, so that they see a filled room or a drawn song, and once more at the
  // end, so that their steps take effect in the same call.
  dropSilentMembers(room);
  // Nobody is left to move on with.
  if (room.members.empty()) return;
  addComputerMember(room);
  moveRoom(room);
  actForComputers(room);
  letComputerLeave(room);
  moveRoom(room);
}

// As a person who closes the game: the row goes, and the others find one member short.
void PvpRooms::letComputerLeave(Room& room) {
  if (settings_.computerLeavesAt == 0 || room.computerLeft) return;
  for (auto member = room.members.rbegin(); member != room.members.rend(); ++member) {
    if (!member->computer) continue;
    // Only the member that joined last among the computers is considered, and only while it stands
    // at the chosen status. computerLeft limits this to one departure per room; a computerLeavesAt
    // of 0 turns it off.
    if (status(member->row) != settings_.computerLeavesAt) return;
    // A reverse iterator's base() points one element further on, so it is advanced first to erase
    // the member it stands for.
    room.members.erase(std::next(member).base());
    room.computerLeft = true;
    room.changedAt = clock_();
    return;
  }
}

void PvpRooms::dropSilentMembers(Room& room) {
  const double now = clock_();
  const auto silent = [&](const Member& member) {
    // Computers send no requests, so their lastSeen stays old and must not count. Finished members
    // stay, for the results and the payment.
    return !member.computer && status(member.row) < kLiveFinished && now - member.lastSeen > settings_.dropOutSeconds;
  };
  const size_t before = room.members.size();
  room.members.erase(std::remove_if(room.members.begin(), room.members.end(), silent), room.members.end());
  if (room.members.size() != before) room.changedAt = now;
}

void PvpRooms::addComputerMember(Room& room) {
  const double now = clock_();
  // A negative computerJoinSeconds turns computer members off. One is seated per call, and
  // joinedAt then restarts: with 5 seconds, a room opened at 100 gets its first from 105 and its
  // second no sooner than 110.
  if (settings_.computerJoinSeconds < 0 || !waiting(room) || room.members.empty() ||
      static_cast<int>(room.members.size()) >= room.size || now - room.joinedAt < settings_.computerJoinSeconds) {
    return;
  }
  for (const ComputerPlayer& player : computerPlayers()) {
    // Each computer player sits in a room at most once, so once the whole list is seated no more
    // are added.
    const bool inRoom = std::any_of(room.members.begin(), room.members.end(),
                                    [&](const Member& m) { return field(m.row, "uid") == player.userId; });
    if (inRoom) continue;
    const Row card = {{"upcid", std::to_string(player.cardId)}, {"upcst", std::to_string(player.status)}};
    int order = 0;
    for (const Member& member : room.members) order = std::max(order, std::atoi(field(member.row, "roid").c_str()));
    room.members.push_back(newMember({player.userId, player.name, player.rank}, card, order + 1, kWaiting, room.size, true));
    room.joinedAt = now;
    return;
  }
}

int PvpRooms::lowestStatus(const Room& room) {
  int lowest = kLiveFinished;
  for (const Member& member : room.members) lowest = std::min(lowest, status(member.row));
  return lowest;
}

// Status changes after newMember() go through here, since each one must also restart the member's
// pace and the room's time-out.
void PvpRooms::setStatus(Room& room, Member& member, int value) {
  member.row["rst"] = std::to_string(value);
  member.actAt = clock_() + settings_.computerPaceSeconds;
  room.changedAt = clock_();
}

// The server's own moves: a full room goes to the song choice, the song is drawn from the
// proposals once all are in, and a room where everyone has chosen a party starts its live.
void PvpRooms::moveRoom(Room& room) {
  // A place lost after the waiting stage is not filled again, because joins and computers need a
  // waiting room. Such a room can still draw its song but never starts the live.
  const bool full = static_cast<int>(room.members.size()) == room.size;
  if (full && waiting(room)) {
    for (Member& member : room.members) setStatus(room, member, kChoosingSong);
    return;
  }
  const int lowest = lowestStatus(room);
  // The first member's "mid" speaks for the whole room, as the draw writes it to all members at
  // once. Each proposal weighs the same: a song proposed by two of four members is drawn half the
  // time.
  if (lowest >= kSongProposed && lowest < kInLive && field(room.members.front().row, "mid") == "0") {
    std::uniform_int_distribution<size_t> pick(0, room.members.size() - 1);
    const std::string song = field(room.members[pick(random_)].row, "uv1");
    for (Member& member : room.members) member.row["mid"] = song;
  }
  if (full && lowest == kPartyChosen) {
    for (Member& member : room.members) setStatus(room, member, kInLive);
    room.liveStartedAt = clock_();
  }
}

// A computer member takes a person's pace from the moment it can act: once a person has
// proposed a song (it follows the people's songs), once the song is drawn, once every person
// has finished the live; and never before every person has seen the room at its status.
void PvpRooms::actForComputers(Room& room) {
  const double now = clock_();
  std::vector<std::string> proposals;
  bool peopleFinished = true;
  long long bestScore = 0;
  for (const Member& member : room.members) {
    if (member.computer) continue;
    if (field(member.row, "uv1") != "0") proposals.push_back(field(member.row, "uv1"));
    peopleFinished = peopleFinished && status(member.row) == kLiveFinished;
    bestScore = std::max(bestScore, std::atoll(field(member.row, "mv2").c_str()));
  }
  const bool songDrawn = field(room.members.front().row, "mid") != "0";
  // Whether every person has been answered with the whole room at that status at least: a
  // person's waiting panel counts the members at its own step and takes one moved on as gone.
  const auto allSeen = [&room](int status) {
    // Only answers made through answerTo() count as seen.
    return std::all_of(room.members.begin(), room.members.end(),
                       [status](const Member& m) { return m.computer || m.seenLowest >= status; });
  };
  for (Member& member : room.members) {
    if (!member.computer) continue;
    Row& row = member.row;
    const int current = status(row);
    if (current == kInLive) row["mv1"] = std::to_string(static_cast<int>((now - room.liveStartedAt) * kComputerCombosPerSecond));
    const bool canAct = allSeen(current) && ((current == kChoosingSong && !proposals.empty()) ||
                                             (current == kSongProposed && songDrawn) || (current == kInLive && peopleFinished));
    // While the computer cannot act, its time is pushed ahead, so the pace runs from the last call
    // that found it unable: with a pace of 3 and that call at 50, it acts from 53.
    if (!canAct) member.actAt = now + settings_.computerPaceSeconds;
    if (!canAct || now < member.actAt) continue;
    if (current == kChoosingSong) {
      std::uniform_int_distribution<size_t> pick(0, proposals.size() - 1);
      row["uv1"] = proposals[pick(random_)];
      row["uv2"] = std::to_string(std::bernoulli_distribution(0.5)(random_) ? kRandomSong : 0);
      setStatus(room, member, kSongProposed);
    } else if (current == kSongProposed) {
      // The highest difficulty is left out, so a computer plays at 1 to 4.
      row["mdif"] = std::to_string(std::uniform_int_distribution<int>(kLowestDifficulty, kHighestDifficulty - 1)(random_));
      row["ut"] = std::to_string(std::atoi(field(row, "ur").c_str()) * 100);
      setStatus(room, member, kPartyChosen);
    } else {
      const int percent = std::uniform_int_distribution<int>(kComputerScoreLowPercent, kComputerScoreHighPercent)(random_);
      // A best score of 200000 gives 140000 to 220000. When no person scored, the result is still
      // at least 1.
      const long long points = std::max(1LL, bestScore * percent / 100);
      row["mv2"] = std::to_string(points);
      // "mv1" was refreshed earlier in this same pass, so the final combo matches the time the
      // live took.
      row["mv3"] = row["mv1"];
      setStatus(room, member, kLiveFinished);
      // Called while the loop still holds a reference into the members, so the callback must not
      // add or remove members of this room.
      if (onComputerFinished_) onComputerFinished_(field(row, "uid"), room.eventId, points);
    }
  }
}

bool PvpRooms::timedOut(const Room& room) const {
  const int lowest = lowestStatus(room);
  if (lowest == kLiveFinished) return false;
  // The slowest member picks the limit, and the time runs from the room's last change, not from
  // its start.
  const double limit = lowest < kChoosingSong ? settings_.waitTimeoutSeconds
                       : lowest < kInLive    ? settings_.stepTimeoutSeconds
                                             : settings_.liveTimeoutSeconds;
  return clock_() - room.changedAt > limit;
}

void PvpRooms::forgetIdleRooms() {
  const double now = clock_();
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    // With a drop-out span of 30 seconds, a room goes when none of its people was seen for 300. A
    // room without people counts as idle at once.
    const bool idle = std::none_of(it->second.members.begin(), it->second.members.end(), [&](const Member& m) {
      return !m.computer && now - m.lastSeen < settings_.dropOutSeconds * kForgetAfterSpans;
    });
    it = idle ? rooms_.erase(it) : std::next(it);
  }
}

PvpRooms::Answer PvpRooms::answerTo(Room& room, const std::string& userId) {
  // Records what this person has now been shown, which allSeen in actForComputers() waits for. The
  // value only rises, so a later, lower status does not take it back.
  if (Member* member = memberOf(room, userId)) member->seenLowest = std::max(member->seenLowest, lowestStatus(room));
  return roomAnswer(room);
}

PvpRooms::Answer PvpRooms::roomAnswer(const Room& room, Outcome outcome) const {
  Answer answer = failed(outcome);
  answer.roomId = room.id;
  answer.roomName = room.name;
  answer.isPrivate = room.isPrivate;
  for (const Member& member : room.members) answer.rows.push_back(member.row);
  return answer;
}

}  // namespace devserver
