// The kinds of the general popup that draw their own content on their background: the
// continue offer with its price in red, the song mission, the reward notices, the song
// opened, the two message notices and the login-pass renewal notice.
#pragma once

#include "core/Variant.h"
#include "engine/Node.h"

namespace popuplayout {

// The message twice over, the characters at index 25 and 26 of the second copy in red.
void drawContinueOffer(engine::Node* background, const std::string& message);
void drawMission(engine::Node* background, const FieldMap& params);
// The reward count and its icon as a pair centred on the background, the count at countY.
// withType: the icon of "rewardType" and "rewardId"; else the icon file of "rewardId".
void drawReward(engine::Node* background, const FieldMap& params, float countY, bool withType);
void drawCardReward(engine::Node* background, int cardId);
void drawSongOpened(engine::Node* background, const FieldMap& params);
void drawNotice(engine::Node* background, const std::string& message, const engine::Size& box,
                const engine::Vec2& position);
void drawLoginPass(engine::Node* background, const FieldMap& params);

}  // namespace popuplayout
