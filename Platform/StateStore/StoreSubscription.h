#pragma once

#include <functional>

// Keeps one subscription to a Store alive: the subscriber is told of changes until the token is destroyed,
// cancelled or moved from. Outliving the store is harmless. Same thread as its store.
class StoreSubscription {
public:
    StoreSubscription() = default;
    explicit StoreSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    StoreSubscription(StoreSubscription&& other) noexcept;
    StoreSubscription& operator=(StoreSubscription&& other) noexcept;
    StoreSubscription(const StoreSubscription&) = delete;
    StoreSubscription& operator=(const StoreSubscription&) = delete;
    ~StoreSubscription();

    // Ends the subscription now; later calls do nothing.
    void cancel();
    bool isActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};
