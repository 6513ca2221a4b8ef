#include "core/GameManager.h"

#include "core/GlobalVar.h"
#include "core/SaveManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/sdk/PublisherSdk.h"

namespace gw {

void GameManager::OnCreate() {
    GameManager* living = instance.Get();
    if (living && living != this) {
        // The lobby was loaded again and brought a second copy: the first one keeps the
        // save record and the scene controller.
        duplicate_ = true;
        gameObject().runtime().Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().runtime().DontDestroyOnLoad(gameObject());
    QuorvelInit();
    Initialization();
    LoadData();
}

void GameManager::OnStart() {
    if (duplicate_) {
        return;
    }
    Time::SetTargetFrameRate(60);
    gameObject().runtime().SetKeepScreenAwake(true);
}

bool GameManager::SaveData() {
    return SaveManager::SaveGameData(saveData);
}

Sequence GameManager::Delay(CallMethod callMethod, float delay) {
    co_await WaitSeconds(delay);
    callMethod();
}

void GameManager::Initialization() {
    GlobalVar::Init();
}

void GameManager::LoadData() {
    saveData = SaveManager::LoadGameData();
}

void GameManager::QuorvelInit() {
    PublisherApi& api = PublisherSdk::GetApi();
    // The SDK keeps its listeners for the process; the boot object may not outlive it in
    // tests, so the listener asks first whether it still exists.
    api.AddReadyListener([self = Handle<GameManager>(this)] {
        if (GameManager* manager = self.Get()) {
            manager->OnQuorvelAmbrithReady();
        }
    });
    api.Initialize();  // nothing is awaited: the game runs whether or not it reports ready
}

void GameManager::OnQuorvelAmbrithReady() {}

}  // namespace gw
