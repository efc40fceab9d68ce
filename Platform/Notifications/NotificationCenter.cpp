#include "NotificationCenter.h"

#include <algorithm>
#include <atomic>

struct NotificationCenter::Entry {
    std::uint64_t id = 0;
    const void* owner = nullptr;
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
    const auto id = add(nullptr, name, object, std::move(handler));
    return NotificationToken(weak_from_this(), id);
}

void NotificationCenter::addObserver(const void* owner, const QString& name, const void* object,
                                     Handler handler) {
    add(owner, name, object, std::move(handler));
}

std::uint64_t NotificationCenter::add(const void* owner, const QString& name, const void* object,
                                      Handler handler) {
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    entry->name = name;
    entry->object = object;
    entry->handler = std::move(handler);
    std::lock_guard lock(mutex_);
    entry->id = nextId_++;
    entries_.push_back(entry);
    return entry->id;
}

void NotificationCenter::removeObserver(const void* owner, const QString& name, const void* object) {
    if (owner == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& entry) {
        const bool remove = entry->owner == owner && (name.isEmpty() || entry->name == name) &&
                            (object == nullptr || entry->object == object);
        if (remove) {
            entry->active = false;
        }
        return remove;
    });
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
