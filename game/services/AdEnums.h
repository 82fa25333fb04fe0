#pragma once
// The ad enumerations; their values are fixed.
namespace game {

// The moment of the game at which an ad is requested.
enum class eAdsLoop { DEFAULT = 0, MAINMENU = 1, GAMEPLAY = 2, GAMEOVER = 3, INCENTIVIZED = 4 };
// The network behind an adapter.
enum class eAdsNetwork { DEFAULT = 0, ADMOB = 1, CHARTBOOST = 2, ZENTORA = 3, VUNGLE = 4 };
// VIDEO adapters are asked live whether a video is ready; the others rely on their adReady flag.
enum class eAdsCategory { MONETIZATION = 0, CROSSPROMO = 1, VIDEO = 2 };
enum class eAdsType { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2, REWARDEDVIDEO = 3 };
enum class eBannerAdPosition { TOP = 0, BOTTOM = 1 };

}  // namespace game
