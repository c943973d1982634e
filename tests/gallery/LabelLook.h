// LabelLook: a label's look (colour, outline, shadow), kept while a check draws it otherwise.
#pragma once

#include "engine/Label.h"

// Taken from a label, and put back on it by restore.
struct LabelLook {
  engine::Color4B text;
  int outline = 0;
  engine::Color4B outlineColour;
  bool shadow = false;
  engine::Color4B shadowColour;
  engine::Size shadowOffset;
  int shadowBlur = 0;

  explicit LabelLook(const engine::Label& label)
      : text(label.getTextColor()),
        outline(label.isOutlineEnabled() ? label.getOutlineSize() : 0),
        outlineColour(label.getEffectColor()),
        shadow(label.isShadowEnabled()),
        shadowColour(label.getShadowColor()),
        shadowOffset(label.getShadowOffset()),
        shadowBlur(label.getShadowBlurRadius()) {}

  void restore(engine::Label& label) const {
    label.setTextColor(text);
    label.disableEffect();
    if (outline > 0) label.enableOutline(outlineColour, outline);
    if (shadow) label.enableShadow(shadowColour, shadowOffset, shadowBlur);
  }
};
