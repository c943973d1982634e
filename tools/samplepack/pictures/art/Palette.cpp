/*
 * Blends and compares colours, and turns numbers and names into colours of the palette. The
 * lookups answer for unknown input too: a type, rarity or tone name they don't know gets a
 * default, and girl numbers wrap round. lighter and darker build on mix and then put the original
 * alpha back.
 */
#include "art/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace art {

Rgba mix(const Rgba& a, const Rgba& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// White is opaque here, so the mix alone would raise the alpha of a translucent colour; c.a is
// restored to prevent that.
Rgba lighter(const Rgba& c, double t) { return withAlpha(mix(c, palette::kWhite, t), c.a); }
Rgba darker(const Rgba& c, double t) { return withAlpha(mix(c, hex(0x000000), t), c.a); }
Rgba withAlpha(const Rgba& c, double alpha) { return {c.r, c.g, c.b, alpha}; }

double contrast(const Rgba& a, const Rgba& b) {
  const auto luminance = [](const Rgba& c) {
    // Undoes the sRGB curve, since the luminance weights apply to linear light.
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // The larger luminance goes on top, so the order of the arguments does not matter; black on
  // white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba attributeColour(int type) {
  switch (type) {
    case 1: return palette::kCute;
    case 2: return palette::kCool;
    case 3: return palette::kFine;
    default: return palette::kAll;
  }
}

Rgba rarityColour(int rare) {
  switch (rare) {
    case 2: return palette::kRareR;
    case 3: return palette::kRareSr;
    case 4: return palette::kRareUr;
    default: return palette::kRareN;
  }
}

Rgba tone(const std::string& name, const Rgba& fallback) {
  using namespace palette;
  static const std::map<std::string, Rgba> kTones = {
      {"pink", kPink},     {"rose", kRose},         {"peach", kPeach},   {"lavender", kLavender}, {"sky", kSky},
      {"mint", kMint},     {"lemon", kLemon},       {"gold", kGold},     {"navy", kNavy},         {"white", kWhite},
      {"ink", kInk},       {"grey", hex(0xb4b1c0)}, {"red", hex(0xf0506e)}, {"green", hex(0x5cc98a)},
      {"go", kGo},         {"cancel", kCancel},     {"close", kClose},   {"tab", kTab},           {"neutral", kNeutral},
      {"warn", kWarn},     {"off", hex(0xd9d3e4)},  {"cute", kCute},     {"cool", kCool},         {"fine", kFine},
      {"all", kAll},
  };
  const auto found = kTones.find(name);
  return found == kTones.end() ? fallback : found->second;
}

Rgba girlColour(int girl) {
  static constexpr std::array<Rgba, 12> kGirls = {hex(0xff8fb1), hex(0x6cc3ea), hex(0xffa95e), hex(0x86cf8c),
                                                  hex(0xb295ff), hex(0x5d8fe0), hex(0xf2c84b), hex(0xe86a7a),
                                                  hex(0x6fd6c4), hex(0xf49ad8), hex(0x8fb8e8), hex(0xc9a66b)};
  // Girl 1 takes index 0, girl 12 index 11 and girl 13 index 0 again; 0 and below are raised to 0,
  // as a negative remainder would index outside the array.
  const int index = std::max(girl - 1, 0) % static_cast<int>(kGirls.size());
  return kGirls[static_cast<size_t>(index)];
}

}  // namespace art
