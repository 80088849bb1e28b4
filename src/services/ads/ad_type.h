#pragma once

namespace Orvo {

enum class AdType { Interstitial = 0, Rewarded = 1, CrossPromo = 2, Banner = 3 };

// Which ads LoadAds asks for; All asks for the three in this order.
enum class AdTypeFlag : int { Interstitial = 1, Rewarded = 2, Banner = 8, All = -1 };

}  // namespace Orvo
