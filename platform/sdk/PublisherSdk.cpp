/*
 * Ready listeners wait in a queue until the first initialise and run at once after it.
 */
#include "platform/sdk/PublisherSdk.h"

namespace gw {

PublisherApi& PublisherSdk::GetApi() {
    static LocalPublisherApi api;
    return api;
}

void LocalPublisherApi::AddReadyListener(std::function<void()> listener) {
    if (ready_) {
        listener();
        return;
    }
    listeners_.push_back(std::move(listener));
}

void LocalPublisherApi::Initialize() {
    ++initializeCount_;
    if (ready_) {
        return;
    }
    // Set before the loop, so a listener that registers another has it called immediately.
    ready_ = true;
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& listener : listeners) {
        listener();
    }
}

}  // namespace gw
