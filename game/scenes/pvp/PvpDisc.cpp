/*
 * Puts a song's picture and type frame on a disc sprite. showSong is showDisc with one song for
 * both parts; showDisc takes the picture from discPath and keeps the frame as a tagged child, so
 * the same disc can be redrawn with other songs.
 */
#include "scenes/pvp/PvpDisc.h"

#include "core/Manager.h"
#include "data/master/DataMaster.h"
#include "engine/FileUtils.h"
#include "engine/TextFormat.h"
#include "framework/Ui.h"
#include "scenes/pvp/PvpRoomFields.h"

namespace pvpdisc {
namespace {

const char* frameOf(int type) {
  switch (type) {
    case 1: return "frame_disc_cute.png";
    case 2: return "frame_disc_cool.png";
    case 3: return "frame_disc_fine.png";
    default: return "frame_disc_all.png";
  }
}

}  // namespace

std::string discPath(int musicId, bool mini) {
  const std::string path = Manager::getPathServerImage(engine::formatText(mini ? "image/music/img_disc%d_mini.png" : "image/music/img_disc%d.png", musicId));
  return engine::FileUtils::getInstance().isFileExist(path) ? path : Manager::getPathServerImage("image/btn_dmy.png");
}

void showSong(engine::Node* disc, int musicId, bool mini) { showDisc(disc, musicId, musicId, mini); }

void showDisc(engine::Node* disc, int discMusicId, int typeMusicId, bool mini) {
  ui::setSpriteImage(disc, discPath(discMusicId, mini));
  const int type = fieldOf(DataMaster::getInstance()->getMusic(typeMusicId), "TYPE").asInt();
  const std::string frame = Manager::getPathServerImage(std::string("image/music/") + frameOf(type));
  // The tag finds the frame of an earlier call, so a redraw swaps its picture instead of stacking
  // a second frame.
  engine::Node* shown = disc->getChildByTag(kFrameTag);
  if (shown) {
    ui::setSpriteImage(shown, frame);
  } else {
    shown = ui::sprite(frame);
    shown->setAnchorPoint({0, 0});
    shown->setTag(kFrameTag);
    disc->addChild(shown, 1);
  }
  const float width = shown->getContentSize().width;
  // A frame 250 wide on a disc 200 wide is scaled by 0.8. The check avoids a division by zero when
  // the frame has no width.
  if (width > 0) shown->setScale(disc->getContentSize().width / width);
}

std::string proposalText(int musicId, int drawn) {
  // Tested first, so a member without a song reads as still choosing whatever drawn holds.
  if (musicId == 0) return "選択中";
  if (drawn == pvp::kRandomSong) return "おまかせ";
  return fieldOf(DataMaster::getInstance()->getMusic(musicId), "TITLE").asString();
}

}  // namespace pvpdisc
