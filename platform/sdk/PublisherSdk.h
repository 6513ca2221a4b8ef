#pragma once
// The publisher's SDK as the game sees it: an API object, a ready listener and an
// initialise call. Nothing is awaited from it. The local implementation needs no network:
// initialising marks it ready and tells the listeners at once.

#include <functional>
#include <vector>

namespace gw {

class PublisherApi {
  public:
    virtual ~PublisherApi() = default;
    virtual void AddReadyListener(std::function<void()> listener) = 0;
    virtual void Initialize() = 0;
    virtual bool IsReady() const = 0;
};

class PublisherSdk {
  public:
    // The process's API object.
    static PublisherApi& GetApi();
};

class LocalPublisherApi final : public PublisherApi {
  public:
    void AddReadyListener(std::function<void()> listener) override;
    void Initialize() override;
    bool IsReady() const override { return ready_; }
    int InitializeCount() const { return initializeCount_; }

  private:
    std::vector<std::function<void()>> listeners_;
    bool ready_ = false;
    int initializeCount_ = 0;
};

}  // namespace gw
