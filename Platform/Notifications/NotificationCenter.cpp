#include "NotificationCenter.h"

#include <algorithm>
#include <atomic>

// Shared: held by the list of observers and by a delivery in progress, which may outlive its removal.
struct NotificationCenter::Entry {
    std::uint64_t id = 0;
    QString name;
    const void* object = nullptr;
    Handler handler;
    std::atomic<bool> active{true};

    bool matches(const Notification& notification) const {
        return (name.isEmpty() || name == notification.name) &&
               (object == nullptr || object == notification.object);
    }
};

std::shared_ptr<NotificationCenter> NotificationCenter::create() {
    return std::shared_ptr<NotificationCenter>(new NotificationCenter());
}

NotificationCenter::~NotificationCenter() = default;

NotificationToken NotificationCenter::addObserver(const QString& name, const void* object, Handler handler) {
    auto entry = std::make_shared<Entry>();
    entry->name = name;
    entry->object = object;
    entry->handler = std::move(handler);
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        entry->id = id;
        entries_.push_back(std::move(entry));
    }
    return NotificationToken(weak_from_this(), id);
}

void NotificationCenter::removeEntry(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& entry) {
        if (entry->id != id) {
            return false;
        }
        entry->active = false;
        return true;
    });
}

void NotificationCenter::post(const QString& name, const void* object, const QVariantMap& userInfo) {
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Entry>> receivers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : entries_) {
            if (entry->matches(notification)) {
                receivers.push_back(entry);
            }
        }
    }
    for (const auto& entry : receivers) {
        if (entry->active) {
            entry->handler(notification);
        }
    }
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

NotificationToken::NotificationToken(std::weak_ptr<NotificationCenter> center, std::uint64_t id)
    : center_(std::move(center)), id_(id) {}

NotificationToken::NotificationToken(NotificationToken&& other) noexcept
    : center_(std::move(other.center_)), id_(std::exchange(other.id_, 0)) {}

NotificationToken& NotificationToken::operator=(NotificationToken&& other) noexcept {
    if (this != &other) {
        reset();
        center_ = std::move(other.center_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

NotificationToken::~NotificationToken() {
    reset();
}

void NotificationToken::reset() {
    if (id_ == 0) {
        return;
    }
    if (auto center = center_.lock()) {
        center->removeEntry(id_);
    }
    id_ = 0;
    center_.reset();
}
