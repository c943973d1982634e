// LiveNoteView: what the note checks ask of the screen. Every call has a do-nothing default,
// so a headless run or a benchmark passes the base class itself.
#pragma once

#include "scenes/live/Panel.h"

class LiveNoteView {
 public:
  virtual ~LiveNoteView() = default;
  virtual void showNote(const Panel& /*note*/) {}
  virtual void showTail(const Panel& /*note*/) {}
  virtual void showTap(const Panel& /*note*/, const Panel::PanelInfo& /*tap*/) {}
  virtual void placeNote(const Panel& /*note*/, float /*progress*/) {}
  virtual void placeTail(const Panel& /*note*/, float /*progress*/) {}
  virtual void placeTap(const Panel::PanelInfo& /*tap*/, float /*progress*/) {}
  // Removes the sprite of a note (tag id), a tail (id + 300000) or a tap lane.
  virtual void removeNote(int /*tag*/) {}
  // The hit effect takes the sprite's place.
  virtual void hitEffect(int /*tag*/) {}
  // A note (tag) was judged by an input offset seconds from its perfect time.
  virtual void judgedAt(int /*tag*/, float /*offset*/) {}
  virtual void laneParticle(int /*lane*/, int /*judge*/) {}
  virtual void holdParticle(int /*lane*/, bool /*on*/) {}
  virtual void tapSound(int /*judge*/) {}
  virtual void swipeSound() {}
  virtual void judgementShown(int /*judge*/) {}
  virtual void showTrail(const Panel& /*piece*/) {}
  virtual void placeTrail(const Panel& /*piece*/, float /*progress*/) {}
  virtual void removeTrail(const Panel& /*piece*/) {}
};
