#include "Platform/StateStore/StoreSubscription.h"

#include <utility>

StoreSubscription::StoreSubscription(StoreSubscription&& other) noexcept
    : cancel_(std::exchange(other.cancel_, nullptr)) {}

StoreSubscription& StoreSubscription::operator=(StoreSubscription&& other) noexcept {
    if (this != &other) {
        cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

StoreSubscription::~StoreSubscription() {
    cancel();
}

void StoreSubscription::cancel() {
    if (auto cancel = std::exchange(cancel_, nullptr)) {
        cancel();
    }
}
