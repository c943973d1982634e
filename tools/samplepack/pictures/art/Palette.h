// The pack's one palette: every colour a picture uses is named here, so that the screens
// read as one game. Colours are 0..1 floats with straight (not premultiplied) alpha.
#pragma once

#include <cstdint>
#include <string>

namespace art {

struct Rgba {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;
};

constexpr Rgba hex(uint32_t rgb, double alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}
// t = 0 gives a, t = 1 gives b.
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t);
Rgba darker(const Rgba& c, double t);
Rgba withAlpha(const Rgba& c, double alpha);
// How two opaque colours stand apart: 1 (the same) to 21 (black on white), as readability
// guides measure it.
double contrast(const Rgba& a, const Rgba& b);

namespace palette {

// Text and panels.
inline constexpr Rgba kInk = hex(0x363636);
inline constexpr Rgba kPaper = hex(0xfffcf7);
// Light enough below that the game's red (ea0000) and pink labels read on paper.
inline constexpr Rgba kPaperShade = hex(0xfffbfa);
inline constexpr Rgba kWhite = hex(0xffffff);
inline constexpr Rgba kShadow = hex(0x2a1b3d, 0.45);
inline constexpr Rgba kNight = hex(0x1d1638);

// The brand colours.
inline constexpr Rgba kPink = hex(0xff6fa5);
inline constexpr Rgba kRose = hex(0xe9477f);
inline constexpr Rgba kPeach = hex(0xffc2a8);
inline constexpr Rgba kLavender = hex(0xb79cf5);
inline constexpr Rgba kSky = hex(0x7cc7f5);
inline constexpr Rgba kMint = hex(0x7fdcc0);
inline constexpr Rgba kLemon = hex(0xffdd6e);
inline constexpr Rgba kGold = hex(0xf5b93b);
inline constexpr Rgba kNavy = hex(0x34306b);

// Button roles: the same colour means the same kind of action on every screen.
inline constexpr Rgba kGo = hex(0xff5d93);
inline constexpr Rgba kCancel = hex(0x8d9bb3);
inline constexpr Rgba kClose = hex(0x5a6888);
inline constexpr Rgba kTab = hex(0xa184ea);
inline constexpr Rgba kNeutral = hex(0x4fb0e8);
inline constexpr Rgba kWarn = hex(0xff9a3c);

// Card attributes ("TYPE" 1 cute, 2 cool, 3 fine; anything else all).
inline constexpr Rgba kCute = hex(0xff7eb3);
inline constexpr Rgba kCool = hex(0x5aa9ff);
inline constexpr Rgba kFine = hex(0xffae3a);
inline constexpr Rgba kAll = hex(0x9c7cf4);

// Card rarities ("RARE" 1 N, 2 R, 3 SR, 4 UR).
inline constexpr Rgba kRareN = hex(0xb7bccb);
inline constexpr Rgba kRareR = hex(0x8fd3f0);
inline constexpr Rgba kRareSr = hex(0xf6c544);
inline constexpr Rgba kRareUr = hex(0xff8ccf);

// Skin and hair shading of the stylised girls.
inline constexpr Rgba kSkin = hex(0xffe6d6);
inline constexpr Rgba kBlush = hex(0xff9fb4, 0.55);
inline constexpr Rgba kEye = hex(0x3b2a4d);

}  // namespace palette

Rgba attributeColour(int type);
Rgba rarityColour(int rare);
// A named colour of the palette ("pink", "gold", "go", "cute", ...); fallback when unknown.
Rgba tone(const std::string& name, const Rgba& fallback);
// Each girl's own colour, by girl number (cycling past the last).
Rgba girlColour(int girl);

}  // namespace art
