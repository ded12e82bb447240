#pragma once
// The interstitial advert wrapper: initialises the runtime's advert service when its scene
// starts, and shows an advert when the battle manager finds one due.

#include "runtime/Component.h"
#include "runtime/Ref.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class AdsCore : public Component {
public:
    void start() override;
    void onDestroy() override;

    /// Shows an interstitial of this placement if the service has one ready; otherwise logs
    /// "ADS ARE NOT READY" and leaves the advert counter alone. A shown advert resets the
    /// stored counter "CountForAds" to 0.
    static void ShowAdsVideo(const std::string& placementId);

    static void describe(TypeBuilder<AdsCore>& t);

private:
    /// ShowAdsVideo for the scenario runner and button bindings.
    void showAdsVideoOf(const std::string& placementId) { ShowAdsVideo(placementId); }

    bool _testMode = true;           // test adverts
    std::string _gameId = "5143298"; // the game's id at the advert service
    std::string _video = "Interstitial_Android";

    /// The last started wrapper: reaches the service when no battle manager is there.
    static inline Ref<AdsCore> current_;
};

} // namespace gh
