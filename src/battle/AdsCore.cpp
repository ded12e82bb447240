#include "battle/AdsCore.h"

#include "battle/GameManagerScr.h"
#include "core/PrefKeys.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void AdsCore::start() {
    current_ = gameObject().refTo(this);
    engine().adverts().initialize(_gameId, _testMode);
}

void AdsCore::onDestroy() {
    if (current_.get() == this) current_.reset();
}

void AdsCore::ShowAdsVideo(const std::string& placementId) {
    // The service belongs to the engine, so any live component of the game reaches it.
    Component* owner = GameManagerScr::Instance.get();
    if (!owner) owner = current_.get();
    if (!owner) return; // no scene of the game is running: nothing to show it over
    Engine& engine = owner->engine();
    AdvertService& service = engine.adverts();
    if (!service.isReady()) {
        engine.log().info("ADS ARE NOT READY");
        return;
    }
    service.show(placementId);
    engine.prefs().setInt(PrefKeys::CountForAds, 0);
}

void AdsCore::describe(TypeBuilder<AdsCore>& t) {
    t.field("_testMode", &AdsCore::_testMode)
        .field("_gameId", &AdsCore::_gameId)
        .field("_video", &AdsCore::_video)
        .method("ShowAdsVideo", &AdsCore::showAdsVideoOf);
}

} // namespace gh
