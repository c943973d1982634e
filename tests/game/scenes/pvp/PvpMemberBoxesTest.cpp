// The waiting panels' member boxes follow the room by entry id: an answer in another order
// moves the same boxes, a member who joins gets a new box, one who leaves loses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "scenes/pvp/PvpMemberBoxes.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kWidth = 1136;
constexpr int kRoomSize = 4;
constexpr int kSlideFrames = 30;

// The id is numeric text because boxOf turns it into a node tag; "7" also gives the uid "u7".
FieldMap member(const std::string& id, const std::string& name) {
  return {{"id", id}, {"uid", "u" + id}, {"un", name}, {"ur", "1"}, {"upcid", "0"}, {"upcst", "0"}};
}

class PvpMemberBoxesTest : public EngineFixture {
 protected:
  engine::Scene* scene = runScene();
  // Members initialise in declaration order: the layer needs the scene, and the boxes below need
  // the layer, so these three must keep their order.
  engine::Node* layer = [this] {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    return node;
  }();
  PvpMemberBoxes boxes{layer, kWidth, 320, kRoomSize};

  // Gives null when the layer has no box for that entry.
  engine::Node* boxOf(const std::string& id) const { return layer->getChildByTag(std::stoi(id)); }
};

TEST_F(PvpMemberBoxesTest, later_answers_are_matched_to_the_boxes_by_entry_id_never_by_place) {
  boxes.show({member("7", "a"), member("9", "b")});
  engine::Node* a = boxOf("7");
  engine::Node* b = boxOf("9");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // No frame has been stepped yet, so the first boxes must stand in their places at once.
  EXPECT_EQ(a->getPosition(), boxes.placeOf(0));
  EXPECT_EQ(b->getPosition(), boxes.placeOf(1));

  // The cases build on each other: each answer meets the boxes the previous one left, so their
  // order matters.
  const struct {
    const char* what;
    std::vector<FieldMap> rows;
    std::vector<std::string> shownIds;
  } cases[] = {
      {"reordered", {member("9", "b"), member("7", "a")}, {"9", "7"}},
      {"one joins", {member("9", "b"), member("7", "a"), member("12", "c")}, {"9", "7", "12"}},
      {"one leaves", {member("9", "b"), member("12", "c")}, {"9", "12"}},
  };
  for (const auto& c : cases) {
    boxes.show(c.rows);
    // Moved boxes get these frames to arrive before their positions are compared.
    backend.stepFrames(kSlideFrames);
    // The count catches a leftover or doubled box, which the lookups by id would miss.
    EXPECT_EQ(layer->getChildrenCount(), c.shownIds.size()) << c.what;
    for (size_t i = 0; i < c.shownIds.size(); ++i) {
      engine::Node* box = boxOf(c.shownIds[i]);
      ASSERT_NE(box, nullptr) << c.what << " " << c.shownIds[i];
      EXPECT_EQ(box->getPosition(), boxes.placeOf(i)) << c.what << " " << c.shownIds[i];
    }
  }
  EXPECT_EQ(boxOf("9"), b) << "the same box all along";
  EXPECT_EQ(boxOf("7"), nullptr);
}

}  // namespace
