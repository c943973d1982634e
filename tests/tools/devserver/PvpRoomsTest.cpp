#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "server/PvpRooms.h"

namespace {

using devserver::PvpRooms;
using Outcome = PvpRooms::Outcome;

const devserver::PvpPlayer kAnna{"100000000001", "あんな", 10};
const devserver::PvpPlayer kBen{"100000000002", "べん", 20};
const devserver::PvpPlayer kCara{"100000000003", "から", 30};

PvpRooms::Row createFields(int isPrivate, int size) {
  return {{"rn", "プライベートライブ"}, {"isp", std::to_string(isPrivate)}, {"eid", "1"}, {"rnum", std::to_string(size)},
          {"rst", isPrivate ? "90" : "100"}, {"upcid", "4"}, {"upcst", "0"}};
}

class PvpRoomsTest : public ::testing::Test {
 protected:
  PvpRoomsTest() : rooms([this] { return now; }, 7) {
    devserver::PvpSettings settings;
    settings.computerJoinSeconds = -1;
    rooms.setSettings(settings);
  }

  // A private room of `size` named and opened by Anna, joined by the players given.
  std::string openRoom(int size, const std::vector<devserver::PvpPlayer>& joiners) {
    const std::string id = rooms.create(kAnna, createFields(1, size)).roomId;
    EXPECT_EQ(rooms.update(kAnna.userId, {{"rid", id}, {"rn", "部屋"}, {"rst", "100"}, {"orst", "90"}}).outcome, Outcome::ok);
    for (const auto& joiner : joiners) EXPECT_EQ(rooms.join(joiner, id, {}).outcome, Outcome::ok);
    return id;
  }

  Outcome move(const devserver::PvpPlayer& who, const std::string& room, int from, int to, PvpRooms::Row values = {}) {
    values["rid"] = room;
    values["orst"] = std::to_string(from);
    values["rst"] = std::to_string(to);
    return rooms.update(who.userId, values).outcome;
  }

  std::map<std::string, std::string> statuses(const std::string& room) {
    std::map<std::string, std::string> byUser;
    for (const auto& row : rooms.rowsOf(room)) byUser[row.at("uid")] = row.at("rst");
    return byUser;
  }

  double now = 1000;
  PvpRooms rooms;
};

// Each member writes its own row only, and only in a room it is in.
TEST_F(PvpRoomsTest, a_member_writes_only_its_own_row_of_a_room_it_is_in) {
  const std::string room = openRoom(2, {kBen});
  ASSERT_EQ(statuses(room), (std::map<std::string, std::string>{{kAnna.userId, "200"}, {kBen.userId, "200"}}));

  // Ben naming Anna's row is refused and changes nothing.
  EXPECT_EQ(move(kBen, room, 200, 300, {{"uid", kAnna.userId}, {"uv1", "3"}, {"uv2", "0"}}), Outcome::badRequest);
  EXPECT_EQ(statuses(room).at(kAnna.userId), "200");
  // Cara is not in the room: her update is refused, her poll sees nobody, her cancel does nothing.
  EXPECT_EQ(move(kCara, room, 200, 300, {{"uv1", "3"}, {"uv2", "0"}}), Outcome::notFound);
  EXPECT_TRUE(rooms.poll(kCara.userId, room).rows.empty());
  EXPECT_EQ(rooms.cancel(kCara.userId, room).outcome, Outcome::notFound);
  EXPECT_EQ(rooms.rowsOf(room).size(), 2u);

  EXPECT_EQ(move(kBen, room, 200, 300, {{"uv1", "3"}, {"uv2", "0"}}), Outcome::ok);
  EXPECT_EQ(statuses(room), (std::map<std::string, std::string>{{kAnna.userId, "200"}, {kBen.userId, "300"}}));
}

// Each step names the status it leaves; the server's own moves cannot be made by a member.
TEST_F(PvpRoomsTest, status_steps_need_the_status_they_leave_and_their_values) {
  const std::string room = openRoom(2, {kBen});
  struct Case {
    int from, to;
    PvpRooms::Row values;
    Outcome expected;
  };
  const Case cases[] = {
      {100, 200, {}, Outcome::badStatus},                              // the server's move
      {300, 400, {{"mdif", "1"}, {"ut", "10"}}, Outcome::badStatus},    // not at 300
      {200, 400, {{"mdif", "1"}, {"ut", "10"}}, Outcome::badStatus},    // skips a step
      {200, 300, {{"uv1", "0"}, {"uv2", "0"}}, Outcome::badRequest},    // no song
      {200, 300, {{"uv1", "3"}, {"uv2", "5"}}, Outcome::badRequest},    // neither chosen nor drawn
      {200, 300, {{"uv1", "3"}, {"uv2", "999999"}}, Outcome::ok},
      {200, 300, {{"uv1", "3"}, {"uv2", "0"}}, Outcome::ok},            // sent again: the first stands
      {300, 400, {{"mdif", "2"}, {"ut", "10"}}, Outcome::badStatus},    // no room song yet
  };
  for (const Case& c : cases) EXPECT_EQ(move(kAnna, room, c.from, c.to, c.values), c.expected) << c.from << "->" << c.to;
  const auto proposed = rooms.rowsOf(room);
  const auto annaRow = std::find_if(proposed.begin(), proposed.end(), [](const auto& r) { return r.at("uid") == kAnna.userId; });
  EXPECT_EQ(annaRow->at("uv2"), "999999");

  ASSERT_EQ(move(kBen, room, 200, 300, {{"uv1", "6"}, {"uv2", "0"}}), Outcome::ok);
  EXPECT_EQ(move(kAnna, room, 300, 400, {{"mdif", "9"}, {"ut", "10"}}), Outcome::badRequest);
  EXPECT_EQ(move(kAnna, room, 300, 400, {{"mdif", "2"}, {"ut", "10"}}), Outcome::ok);
  EXPECT_EQ(move(kBen, room, 300, 400, {{"mdif", "3"}, {"ut", "12"}}), Outcome::ok);
  EXPECT_EQ(statuses(room), (std::map<std::string, std::string>{{kAnna.userId, "1000"}, {kBen.userId, "1000"}}));
  // The party sent again once the live has begun changes nothing.
  EXPECT_EQ(move(kBen, room, 300, 400, {{"mdif", "1"}, {"ut", "1"}}), Outcome::ok);
  EXPECT_EQ(statuses(room).at(kBen.userId), "1000");
  EXPECT_EQ(move(kAnna, room, 1000, 1100, {{"mv2", "abc"}, {"mv3", "5"}}), Outcome::badRequest);
  EXPECT_EQ(move(kAnna, room, 1000, 1100, {{"mv2", "123456.000000"}, {"mv3", "77"}}), Outcome::ok);
  const auto rows = rooms.rowsOf(room);
  const auto anna = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.at("uid") == kAnna.userId; });
  EXPECT_EQ(anna->at("mv2"), "123456");
  EXPECT_EQ(anna->at("mv3"), "77");
}

// The room song is one of the proposals, the same on every row, drawn once all are in.
TEST_F(PvpRoomsTest, the_room_song_is_drawn_from_the_proposals_once_all_are_in) {
  std::set<std::string> drawn;
  for (int round = 0; round < 12; ++round) {
    const std::string room = openRoom(3, {kBen, kCara});
    move(kAnna, room, 200, 300, {{"uv1", "1"}, {"uv2", "0"}});
    move(kBen, room, 200, 300, {{"uv1", "3"}, {"uv2", "999999"}});
    for (const auto& row : rooms.rowsOf(room)) EXPECT_EQ(row.at("mid"), "0");
    move(kCara, room, 200, 300, {{"uv1", "6"}, {"uv2", "0"}});
    const auto rows = rooms.rowsOf(room);
    for (const auto& row : rows) EXPECT_EQ(row.at("mid"), rows.front().at("mid"));
    drawn.insert(rows.front().at("mid"));
    now += 1000;  // the old rooms are forgotten
  }
  EXPECT_TRUE(std::includes(std::set<std::string>{"1", "3", "6"}.begin(), std::set<std::string>{"1", "3", "6"}.end(),
                            drawn.begin(), drawn.end()));
  EXPECT_GT(drawn.size(), 1u);
}

// A member that stops polling leaves the room; the others see one row fewer.
TEST_F(PvpRoomsTest, a_member_that_stops_polling_drops_out) {
  const std::string room = openRoom(3, {kBen, kCara});
  for (int second = 0; second < 30; second += 2) {
    now += 2;
    rooms.poll(kAnna.userId, room);
    rooms.poll(kBen.userId, room);
  }
  const auto rows = rooms.poll(kAnna.userId, room).rows;
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) EXPECT_NE(row.at("uid"), kCara.userId);
  EXPECT_EQ(move(kCara, room, 200, 300, {{"uv1", "3"}, {"uv2", "0"}}), Outcome::notFound);
}

// A cancel that crosses the room's filling lets the member go at any step before the live: the
// others see one row fewer at their next poll. Once the live has begun there is no leaving.
TEST_F(PvpRoomsTest, a_member_may_leave_at_any_step_before_the_live) {
  const std::string complete = openRoom(3, {kBen, kCara});
  ASSERT_EQ(statuses(complete).at(kCara.userId), "200");
  EXPECT_EQ(rooms.cancel(kCara.userId, complete).outcome, Outcome::ok);
  EXPECT_EQ(rooms.poll(kAnna.userId, complete).rows.size(), 2u);
  EXPECT_EQ(move(kAnna, complete, 200, 300, {{"uv1", "3"}, {"uv2", "0"}}), Outcome::ok);
  EXPECT_EQ(rooms.cancel(kAnna.userId, complete).outcome, Outcome::ok);
  EXPECT_EQ(rooms.poll(kBen.userId, complete).rows.size(), 1u);

  const std::string playing = openRoom(2, {kBen});
  ASSERT_EQ(move(kAnna, playing, 200, 300, {{"uv1", "1"}, {"uv2", "0"}}), Outcome::ok);
  ASSERT_EQ(move(kBen, playing, 200, 300, {{"uv1", "1"}, {"uv2", "0"}}), Outcome::ok);
  ASSERT_EQ(move(kAnna, playing, 300, 400, {{"mdif", "2"}, {"ut", "10"}}), Outcome::ok);
  EXPECT_EQ(rooms.cancel(kBen.userId, playing).outcome, Outcome::ok);
  EXPECT_EQ(rooms.poll(kAnna.userId, playing).rows.size(), 1u);

  const std::string live = openRoom(2, {kBen});
  for (const auto& who : {kAnna, kBen}) ASSERT_EQ(move(who, live, 200, 300, {{"uv1", "1"}, {"uv2", "0"}}), Outcome::ok);
  for (const auto& who : {kAnna, kBen}) ASSERT_EQ(move(who, live, 300, 400, {{"mdif", "2"}, {"ut", "10"}}), Outcome::ok);
  ASSERT_EQ(statuses(live).at(kBen.userId), "1000");
  EXPECT_EQ(rooms.cancel(kBen.userId, live).outcome, Outcome::badStatus);
  EXPECT_EQ(rooms.poll(kAnna.userId, live).rows.size(), 2u);
}

// Joins by number: a missing room and a full or started one are told apart; random matching
// finds only public rooms with a free place.
TEST_F(PvpRoomsTest, joins_by_number_and_random_matching) {
  EXPECT_EQ(rooms.join(kBen, "123", {}).outcome, Outcome::notFound);
  const std::string full = openRoom(2, {kBen});
  EXPECT_EQ(rooms.join(kCara, full, {}).outcome, Outcome::full);
  // Not yet named: nobody can join.
  const std::string unnamed = rooms.create(kCara, createFields(1, 2)).roomId;
  EXPECT_EQ(rooms.join(kBen, unnamed, {}).outcome, Outcome::full);

  EXPECT_EQ(rooms.autoJoin(kBen, 1, {}).outcome, Outcome::notFound);
  const auto open = rooms.create(kCara, createFields(0, 3));
  ASSERT_EQ(open.outcome, Outcome::ok);
  EXPECT_EQ(statuses(open.roomId).at(kCara.userId), "100");
  EXPECT_EQ(rooms.autoJoin(kBen, 2, {}).outcome, Outcome::notFound);  // another event
  const auto matched = rooms.autoJoin(kBen, 1, {{"upcid", "7"}, {"upcst", "1"}});
  ASSERT_EQ(matched.outcome, Outcome::ok);
  EXPECT_EQ(matched.roomId, open.roomId);
  EXPECT_FALSE(matched.isPrivate);
  // The rows keep the order of entry and the card each member sent.
  const auto rows = rooms.rowsOf(open.roomId);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].at("roid"), "2");
  EXPECT_EQ(rows[1].at("upcid"), "7");
  EXPECT_NE(rows[0].at("id"), rows[1].at("id"));
}

// Computer members fill a waiting room one by one and then play along at a person's pace:
// they follow the people's proposals, choose a party once the song is drawn and finish their
// live after the people have finished theirs.
TEST_F(PvpRoomsTest, computer_members_fill_the_room_and_play_along) {
  devserver::PvpSettings settings;
  settings.computerJoinSeconds = 3;
  settings.computerPaceSeconds = 2;
  rooms.setSettings(settings);
  std::vector<std::string> finished;
  rooms.setFinishHook([&](const std::string& userId, int eventId, long long score) {
    EXPECT_EQ(eventId, 1);
    EXPECT_GT(score, 0);
    finished.push_back(userId);
  });
  const std::string room = openRoom(3, {});
  const auto pollAfter = [&](double seconds) {
    now += seconds;
    return rooms.poll(kAnna.userId, room);
  };
  EXPECT_EQ(pollAfter(2).rows.size(), 1u);
  EXPECT_EQ(pollAfter(1.5).rows.size(), 2u);
  const auto complete = pollAfter(3.5).rows;
  ASSERT_EQ(complete.size(), 3u);
  for (const auto& row : complete) EXPECT_EQ(row.at("rst"), "200");

  // They wait for a person's proposal, then take a moment.
  for (const auto& row : pollAfter(10).rows) EXPECT_EQ(row.at("rst"), "200");
  ASSERT_EQ(move(kAnna, room, 200, 300, {{"uv1", "6"}, {"uv2", "0"}}), Outcome::ok);
  EXPECT_EQ(pollAfter(1).rows.back().at("rst"), "200");
  auto rows = pollAfter(1.5).rows;
  for (const auto& row : rows) {
    EXPECT_EQ(row.at("rst"), "300");
    EXPECT_EQ(row.at("uv1"), "6");
    EXPECT_EQ(row.at("mid"), "6");
  }
  ASSERT_EQ(move(kAnna, room, 300, 400, {{"mdif", "2"}, {"ut", "900"}}), Outcome::ok);
  rows = pollAfter(2.5).rows;
  for (const auto& row : rows) EXPECT_EQ(row.at("rst"), "1000");

  // In the live their combos grow; they finish only after the person.
  rows = pollAfter(60).rows;
  EXPECT_GT(std::stoi(rows.back().at("mv1")), 0);
  EXPECT_EQ(rows.back().at("rst"), "1000");
  ASSERT_EQ(move(kAnna, room, 1000, 1100, {{"mv2", "300000"}, {"mv3", "120"}}), Outcome::ok);
  EXPECT_TRUE(finished.empty());
  rows = pollAfter(2.5).rows;
  for (const auto& row : rows) EXPECT_EQ(row.at("rst"), "1100");
  EXPECT_EQ(finished.size(), 2u);

  // The person's points are paid once for that live.
  EXPECT_TRUE(rooms.hasUnpaidLive(kAnna.userId, 1));
  rooms.payLive(kAnna.userId, 1);
  EXPECT_FALSE(rooms.hasUnpaidLive(kAnna.userId, 1));
  EXPECT_FALSE(rooms.hasUnpaidLive(kBen.userId, 1));
}

// A member who never chooses makes the room time out for those still polling.
TEST_F(PvpRoomsTest, a_choice_nobody_completes_times_the_room_out) {
  devserver::PvpSettings settings;
  settings.computerJoinSeconds = -1;
  settings.stepTimeoutSeconds = 30;
  rooms.setSettings(settings);
  const std::string room = openRoom(2, {kBen});
  move(kAnna, room, 200, 300, {{"uv1", "3"}, {"uv2", "0"}});
  for (int second = 0; second < 30; second += 2) {
    now += 2;
    rooms.poll(kBen.userId, room);
    EXPECT_EQ(rooms.poll(kAnna.userId, room).outcome, Outcome::ok);
  }
  now += 2;
  EXPECT_EQ(rooms.poll(kAnna.userId, room).outcome, Outcome::timeOut);
}

// With two people, the computer members wait until both have seen the room at a status: a
// person whose poll came late must not find them a step on, which reads as a drop-out.
TEST_F(PvpRoomsTest, computer_members_move_on_only_after_every_person_saw_the_room) {
  devserver::PvpSettings settings;
  settings.computerJoinSeconds = 1;
  settings.computerPaceSeconds = 2;
  rooms.setSettings(settings);
  const std::string room = openRoom(4, {kBen});
  const auto seenBy = [&](const devserver::PvpPlayer& who, double after) {
    now += after;
    std::map<std::string, std::string> byUser;
    for (const auto& row : rooms.poll(who.userId, room).rows) byUser[row.at("uid")] = row.at("rst") + "/" + row.at("mid");
    return byUser;
  };
  const auto allAt = [](const std::map<std::string, std::string>& byUser, const std::string& value) {
    return byUser.size() == 4 && std::all_of(byUser.begin(), byUser.end(), [&](const auto& e) { return e.second == value; });
  };
  seenBy(kAnna, 1.5);
  ASSERT_TRUE(allAt(seenBy(kAnna, 1.5), "200/0"));

  // Anna proposes at once and keeps polling; Ben has not yet seen the room complete.
  ASSERT_EQ(move(kAnna, room, 200, 300, {{"uv1", "6"}, {"uv2", "0"}}), Outcome::ok);
  for (int poll = 0; poll < 3; ++poll) seenBy(kAnna, 2);
  auto benFirst = seenBy(kBen, 0);
  EXPECT_EQ(benFirst[kAnna.userId], "300/0");
  benFirst.erase(kAnna.userId);
  for (const auto& [user, value] : benFirst) EXPECT_EQ(value, "200/0") << user;

  // Ben proposes; the computer members follow and the song is drawn on Anna's poll.
  ASSERT_EQ(move(kBen, room, 200, 300, {{"uv1", "3"}, {"uv2", "0"}}), Outcome::ok);
  auto annaSees = seenBy(kAnna, 2.5);
  ASSERT_EQ(annaSees.size(), 4u);
  const std::string song = annaSees.begin()->second.substr(4);
  ASSERT_NE(song, "0");
  ASSERT_TRUE(allAt(annaSees, "300/" + song));
  for (int poll = 0; poll < 3; ++poll) seenBy(kAnna, 2);
  // Ben, late, still finds every member at the song's step.
  EXPECT_TRUE(allAt(seenBy(kBen, 0), "300/" + song));
  // Once both have seen it, the computer members choose their parties at their pace.
  annaSees = seenBy(kAnna, 2.5);
  EXPECT_EQ(std::count_if(annaSees.begin(), annaSees.end(), [&](const auto& e) { return e.second == "400/" + song; }), 2);
}

}  // namespace

// A room whose only person dropped out before anyone else came is gone: joining it by number
// or by random matching finds nothing (and reads no member of the empty room).
TEST_F(PvpRoomsTest, a_room_whose_last_person_dropped_out_is_gone_for_those_who_come_later) {
  const std::string privateRoom = openRoom(2, {});
  const std::string publicRoom = rooms.create(kAnna, createFields(0, 2)).roomId;
  ASSERT_FALSE(publicRoom.empty());
  now += 21;  // past the drop-out span, before the rooms are forgotten

  EXPECT_EQ(rooms.join(kBen, privateRoom, {}).outcome, Outcome::notFound);
  EXPECT_EQ(rooms.autoJoin(kCara, 1, {}).outcome, Outcome::notFound);
  EXPECT_TRUE(rooms.rowsOf(privateRoom).empty());
  EXPECT_EQ(rooms.join(kBen, publicRoom, {}).outcome, Outcome::notFound);
  // A fresh room is still open to anyone.
  const std::string fresh = rooms.create(kBen, createFields(0, 2)).roomId;
  EXPECT_EQ(rooms.autoJoin(kCara, 1, {}).outcome, Outcome::ok);
  EXPECT_EQ(rooms.rowsOf(fresh).size(), 2u);
}
