// Child tags and z-orders of the overlays that sit on a screen's layer, so that any code
// can find, test for and remove them by tag.
#pragma once

namespace overlay {

// Children with a higher z are drawn later, so an overlay at this z covers the screen's ordinary
// parts.
inline constexpr int kPopupZ = 999999999;
// The largest 32-bit int: no sibling can have a higher z, so popups at kPopupZ stay below it.
inline constexpr int kTouchEffectZ = 2147483647;
// Above the z of 1 that LeaderHubScene::open gives a panel by default, and far below kPopupZ.
inline constexpr int kHeaderZ = 6;

// Tags must stay distinct among the children of one node, because getChildByTag cannot tell two
// children with the same tag apart. A new overlay needs a value that is not yet in this list.
inline constexpr int kTouchEffectTag = 55555555;
inline constexpr int kMiniHeaderTag = 77777775;
inline constexpr int kCommonHeaderTag = 77777776;
inline constexpr int kHomeButtonTag = 77777777;
inline constexpr int kDormPreviewTag = 88888869;
// The two masks are separate children, so each has its own tag, and taking the pair away means
// removing both.
inline constexpr int kTopMaskTag = 88888870;
inline constexpr int kBottomMaskTag = 88888871;
inline constexpr int kCharaBadgeSwitchTag = 88888875;
inline constexpr int kCountBadgeTag = 88888876;
inline constexpr int kStoreSheetTag = 99999946;
inline constexpr int kCommentLockTag = 99999947;
inline constexpr int kMemorialDetailTag = 99999948;
inline constexpr int kMemorialStoryTag = 99999949;
inline constexpr int kResetMarathonTag = 99999950;
inline constexpr int kScratchTag = 99999951;
inline constexpr int kUserPinCodeTag = 99999952;
inline constexpr int kLoginPurchaseShopPanelTag = 99999953;
inline constexpr int kLoginPurchaseHiddenTag = 99999954;
inline constexpr int kLoginPurchaseShopTag = 99999955;
inline constexpr int kPremiumShopTag = 99999957;
inline constexpr int kSpCampaignHiddenTag = 99999958;
inline constexpr int kReviewTag = 99999959;
inline constexpr int kMultiStaminaItemTag = 99999960;
inline constexpr int kProfileMemberChangeTag = 99999961;
inline constexpr int kShopHiddenTag = 99999964;
inline constexpr int kCampaignHiddenTag = 99999965;
inline constexpr int kProfilePanelTag = 99999969;
inline constexpr int kProfileTag = 99999970;
inline constexpr int kBoxUpItemTag = 99999971;
inline constexpr int kItemListTag = 99999972;
inline constexpr int kStaminaRecoverWayTag = 99999973;
inline constexpr int kStaminaItemTag = 99999974;
inline constexpr int kMemberUpTag = 99999976;
inline constexpr int kJewelBreakDownTag = 99999977;
inline constexpr int kCodeInputTag = 99999981;
inline constexpr int kAgreementTag = 99999982;
inline constexpr int kDownloadMeterTag = 99999985;
inline constexpr int kToBuyTag = 99999986;
inline constexpr int kStaminaRecoverTag = 99999987;
inline constexpr int kMusicDetailTag = 99999988;
inline constexpr int kAlertTag = 99999989;
inline constexpr int kInfoTag = 99999990;
inline constexpr int kPurchaseTag = 99999991;
inline constexpr int kHelpTag = 99999992;
inline constexpr int kRankUpTag = 99999993;
inline constexpr int kLoadingTag = 99999996;
inline constexpr int kCharaDetailTag = 99999997;
// A tag, not a z-order: it has one digit fewer than kPopupZ, and the two are not interchangeable.
inline constexpr int kPopupTag = 99999999;

// Inside overlays.
inline constexpr int kPopupButtonTag = 200;
// Relative to the popup's content layer, not the screen: it lifts buttons above content added at
// lower z values.
inline constexpr int kPopupButtonZ = 5;
// Lookup by tag covers direct children only, so small values inside an overlay do not clash with
// the screen's tags.
inline constexpr int kCharaIntroduceTag = 1234;

}  // namespace overlay
