/*
 * Settles a waiting fake load, updating its flags before raising the event, so a listener may
 * request again.
 */
#include "support/ads/FakeAdLoad.h"

namespace ss {

void FakeAdLoad::finish(AdView& view, const std::string& failure) {
    if (!pending_ || outcome_ == FakeAdOutcome::NeverCompletes) return;
    pending_ = false;
    if (outcome_ == FakeAdOutcome::Loads) {
        loaded_ = true;
        view.onAdLoaded.invoke();
    } else {
        view.onAdFailedToLoad.invoke(failure);
    }
}

}  // namespace ss
