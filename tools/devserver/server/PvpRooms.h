// The PvP rooms the server holds while their members meet, choose and play. Each member
// writes only its own row, moving its status one step at a time from the status it names;
// the server makes the other moves (room complete, everyone in the live), picks the room song
// from the proposals, drops members that stop polling and answers a stalled room with a
// time-out. Computer-made members fill a waiting room after a while and act at a person's
// pace. Rooms last minutes and are kept in memory; the points they lead to are stored.
// Not thread-safe: the server serialises calls. Times are seconds on the caller's clock.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace devserver {

struct PvpSettings {
  double computerJoinSeconds = 5;   // wait before each computer member joins; < 0: never
  double computerPaceSeconds = 3;   // how long a computer member takes for each choice
  double dropOutSeconds = 20;       // a member silent this long has left
  double waitTimeoutSeconds = 300;  // a room short of members gives up
  double stepTimeoutSeconds = 90;   // a choice nobody completes gives up
  double liveTimeoutSeconds = 600;  // a live whose results never all come gives up
  int computerLeavesAt = 0;         // a room's last computer member leaves on reaching this status; 0: never
};

struct PvpPlayer {
  std::string userId;
  std::string name;
  int rank = 0;
};

class PvpRooms {
 public:
  using Row = std::map<std::string, std::string>;
  enum class Outcome { ok, notFound, full, badStatus, badRequest, timeOut };
  struct Answer {
    Outcome outcome = Outcome::ok;
    std::string roomId;
    std::string roomName;
    bool isPrivate = false;
    std::vector<Row> rows;
  };
  // A computer member finished a live of an event in this place (1 = best).
  using FinishHook = std::function<void(const std::string& userId, int eventId, long long score)>;

  static constexpr int kCreated = 90;
  static constexpr int kWaiting = 100;
  static constexpr int kChoosingSong = 200;
  static constexpr int kSongProposed = 300;
  static constexpr int kPartyChosen = 400;
  static constexpr int kInLive = 1000;
  static constexpr int kLiveFinished = 1100;
  static constexpr int kRandomSong = 999999;

  explicit PvpRooms(std::function<double()> clock, unsigned seed = std::random_device{}());

  void setSettings(const PvpSettings& settings) { settings_ = settings; }
  const PvpSettings& settings() const { return settings_; }
  void setFinishHook(FinishHook hook) { onComputerFinished_ = std::move(hook); }

  // fields: the request's members, every value as text ("rn", "isp", "eid", "rnum", ...).
  Answer create(const PvpPlayer& who, const Row& fields);
  Answer join(const PvpPlayer& who, const std::string& roomId, const Row& fields);
  // A public waiting room of the event with room for one more.
  Answer autoJoin(const PvpPlayer& who, int eventId, const Row& fields);
  // Moves the holder's own row from "orst" to "rst" with the values that step carries.
  Answer update(const std::string& userId, const Row& fields);
  // The room's rows; empty rows when the holder is not in the room.
  Answer poll(const std::string& userId, const std::string& roomId);
  Answer postLive(const std::string& userId, const std::string& roomId, int combo);
  // Leaves a room at any step before its live.
  Answer cancel(const std::string& userId, const std::string& roomId);
  // Whether the holder finished a live of the event not yet paid.
  bool hasUnpaidLive(const std::string& userId, int eventId);
  // That live counts as paid.
  void payLive(const std::string& userId, int eventId);
  // The rows of the room's other members; none when the holder is not in the room.
  std::optional<std::vector<Row>> othersOf(const std::string& userId, const std::string& roomId);
  // For tests: the rows as the server holds them, whoever asks.
  std::vector<Row> rowsOf(const std::string& roomId) const;

 private:
  struct Member {
    Row row;
    bool computer = false;
    double lastSeen = 0;
    double actAt = 0;
    int seenLowest = 0;  // a person's: the highest lowest status of the room answered to it
    bool paid = false;
  };
  struct Room {
    std::string id;
    std::string name;
    bool isPrivate = false;
    int eventId = 0;
    int size = 0;
    std::vector<Member> members;
    double changedAt = 0;   // last status move of any row
    double joinedAt = 0;    // last member in
    double liveStartedAt = 0;
    bool computerLeft = false;
  };

  Room* find(const std::string& roomId);
  Member* unpaidLive(const std::string& userId, int eventId);
  Member* memberOf(Room& room, const std::string& userId);
  std::string newRoomId();
  Member newMember(const PvpPlayer& who, const Row& fields, int order, int status, int size, bool computer);
  void advance(Room& room);
  void dropSilentMembers(Room& room);
  void addComputerMember(Room& room);
  void moveRoom(Room& room);
  void actForComputers(Room& room);
  void letComputerLeave(Room& room);
  void setStatus(Room& room, Member& member, int status);
  bool timedOut(const Room& room) const;
  void forgetIdleRooms();
  // The room's answer to a member, who has now seen it.
  Answer answerTo(Room& room, const std::string& userId);
  Answer roomAnswer(const Room& room, Outcome outcome = Outcome::ok) const;
  static int lowestStatus(const Room& room);
  bool waiting(const Room& room) const;

  std::function<double()> clock_;
  std::mt19937 random_;
  PvpSettings settings_;
  FinishHook onComputerFinished_;
  std::map<std::string, Room> rooms_;
  long long nextEntryId_ = 1;
};

}  // namespace devserver
