#pragma once

#include <functional>
#include <memory>
#include <utility>

// Owns one registration with an input source (a handler of the global event monitor, an observer of the
// trust) and removes it when destroyed or reset. Movable, not copyable; a moved-from or default one holds
// nothing. It reaches its source weakly: once the source is gone, destroying or resetting it does nothing.
// Resetting it from inside the handler it registered is allowed; the source decides what the delivery in
// progress does then (the sources here call a removed handler no more).
// Main thread only, like the sources.
class [[nodiscard]] InputObservation {
public:
    // Kept by a source while it lives; its observations remove themselves only while it does. Declare it
    // as the source's last member, so that it ends first and no removal reaches a half-destroyed source.
    class Lifetime {
    public:
        Lifetime() = default;
        Lifetime(const Lifetime&) = delete;
        Lifetime& operator=(const Lifetime&) = delete;

        // An observation that calls the removal when it ends, if this lifetime still lasts then.
        InputObservation observe(std::function<void()> removal) const {
            return InputObservation(alive_, std::move(removal));
        }

    private:
        std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    };

    InputObservation() = default;
    InputObservation(InputObservation&& other) noexcept
        : source_(std::move(other.source_)), removal_(std::exchange(other.removal_, nullptr)) {}
    // Ends this observation first, then takes the other's.
    InputObservation& operator=(InputObservation&& other) noexcept {
        if (this != &other) {
            reset();
            source_ = std::move(other.source_);
            removal_ = std::exchange(other.removal_, nullptr);
        }
        return *this;
    }
    InputObservation(const InputObservation&) = delete;
    InputObservation& operator=(const InputObservation&) = delete;
    ~InputObservation() { reset(); }

    // Removes the registration now; later calls do nothing.
    void reset() {
        auto removal = std::exchange(removal_, nullptr);
        const auto source = std::exchange(source_, {}).lock();
        if (removal && source) {
            removal();
        }
    }
    // Whether it still holds a registration: not after a reset or a move, nor once the source is gone.
    bool isActive() const { return removal_ && !source_.expired(); }

private:
    InputObservation(std::weak_ptr<const bool> source, std::function<void()> removal)
        : source_(std::move(source)), removal_(std::move(removal)) {}

    std::weak_ptr<const bool> source_;
    std::function<void()> removal_;
};
