#pragma once

#include "Notification.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class NotificationToken;

// Synchronous in-process notification centre.
//
// Observers register for a name (or every name, when the name is empty) and for one posting object or
// any object (nullptr), and get a token that removes the registration when it is destroyed or reset.
// A post delivers on the posting thread to the matching observers in the order in which they were
// registered. Observers added during a delivery hear only later posts; observers removed during a
// delivery are not called any more, not even by the delivery in progress.
//
// Shared: held by everything that posts on it or observes it, which end in no fixed order; tokens reach
// it weakly, so a token that outlives its centre is harmless.
// Any thread; the list of observers is locked, handlers run unlocked on the posting thread.
class NotificationCenter : public std::enable_shared_from_this<NotificationCenter> {
public:
    using Handler = std::function<void(const Notification&)>;

    static std::shared_ptr<NotificationCenter> create();
    ~NotificationCenter();

    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The returned token removes the observer when it is destroyed or reset.
    [[nodiscard]] NotificationToken addObserver(const QString& name, const void* object, Handler handler);

    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

    // Number of registered observers; for tests and diagnostics.
    std::size_t observerCount() const;

private:
    friend class NotificationToken;
    struct Entry;

    NotificationCenter() = default;
    void removeEntry(std::uint64_t id);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

// Owns one observation. Movable, not copyable; removes the observation when destroyed, and may outlive
// its centre. Any thread; one thread at a time for a given token.
class NotificationToken {
public:
    NotificationToken() = default;
    NotificationToken(NotificationToken&& other) noexcept;
    NotificationToken& operator=(NotificationToken&& other) noexcept;
    NotificationToken(const NotificationToken&) = delete;
    NotificationToken& operator=(const NotificationToken&) = delete;
    ~NotificationToken();

    void reset();
    bool isActive() const { return id_ != 0; }

private:
    friend class NotificationCenter;
    NotificationToken(std::weak_ptr<NotificationCenter> center, std::uint64_t id);

    std::weak_ptr<NotificationCenter> center_;
    std::uint64_t id_ = 0;
};
