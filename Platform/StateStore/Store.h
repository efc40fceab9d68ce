#pragma once

#include "Platform/Diagnostics/ProgramStop.h"
#include "Platform/StateStore/StoreSubscription.h"

#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A unidirectional state store: one State that only the reducer changes, in answer to dispatched actions.
// An action passes the middleware in list order, then the reducer, then every subscriber is told, all
// before dispatch returns. A subscriber selects a substate of the state and is told only when its filter
// lets the change through: skip repeats (equal substates are not delivered) or a skip predicate on the
// previous and the new substate. Subscribing delivers the current substate at once, unfiltered.
//
// A subscriber may dispatch from its delivery; the nested dispatch runs completely before the outer
// deliveries go on. Each subscriber compares against the substate it saw last and always receives the
// current state's substate, so a nested dispatch never makes an older value arrive after a newer one.
// The reducer must not dispatch: doing so is a programming fault that stops the program.
//
// Subscribers are held through their StoreSubscription tokens (weakly: the store keeps nobody alive).
// Main thread only (any one thread, and never re-entered from another).
template <class State, class Action> class Store {
public:
    using Dispatch = std::function<void(const Action&)>;
    using Reducer = std::function<State(const Action&, const State&)>;
    // Given the store's own dispatch (the start of the chain) and the next step, gives this step.
    using Middleware = std::function<Dispatch(Dispatch dispatch, Dispatch next)>;

    Store(Reducer reducer, State initialState, std::vector<Middleware> middleware = {})
        : reducer_(std::move(reducer)), state_(std::move(initialState)) {
        Dispatch chain = [this](const Action& action) {
            reduceAndNotify(action);
        };
        const Dispatch start = [this](const Action& action) {
            dispatch(action);
        };
        for (auto it = middleware.rbegin(); it != middleware.rend(); ++it) {
            chain = (*it)(start, chain);
        }
        chain_ = std::move(chain);
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const State& state() const { return state_; }

    void dispatch(const Action& action) {
        if (reducing_) {
            programStop(QStringLiteral("An action was dispatched from inside the store's reducer."));
        }
        chain_(action);
    }

    // Delivers only when the selected substate differs from the one seen last.
    template <class Substate>
    [[nodiscard]] StoreSubscription subscribe(std::function<Substate(const State&)> select,
                                              std::function<void(const Substate&)> receive) {
        return subscribe<Substate>(
            std::move(select), [](const Substate& old, const Substate& next) { return old == next; },
            std::move(receive));
    }

    // Delivers unless skipWhen(previous, new) is true.
    template <class Substate>
    [[nodiscard]] StoreSubscription
    subscribe(std::function<Substate(const State&)> select,
              std::function<bool(const Substate& previous, const Substate& next)> skipWhen,
              std::function<void(const Substate&)> receive) {
        auto last = std::make_shared<std::optional<Substate>>();
        auto notify = [this, select = std::move(select), skipWhen = std::move(skipWhen),
                       receive = std::move(receive), last]() {
            Substate next = select(state_);
            const bool deliver = !last->has_value() || !skipWhen(**last, next);
            *last = next;
            if (deliver) {
                receive(next);
            }
        };
        const quint64 id = nextId_++;
        auto subscriber = std::make_shared<std::function<void()>>(std::move(notify));
        subscribers_->emplace(id, subscriber);
        std::weak_ptr<Subscribers> weakSubscribers = subscribers_;
        StoreSubscription token([weakSubscribers, id] {
            if (auto subscribers = weakSubscribers.lock()) {
                subscribers->erase(id);
            }
        });
        (*subscriber)();
        return token;
    }

private:
    using Subscribers = std::map<quint64, std::shared_ptr<std::function<void()>>>;

    void reduceAndNotify(const Action& action) {
        struct ReducingGuard {
            bool& flag;
            explicit ReducingGuard(bool& f) : flag(f) { flag = true; }
            ~ReducingGuard() { flag = false; }
        };
        {
            const ReducingGuard guard(reducing_);
            state_ = reducer_(action, state_);
        }
        const Subscribers snapshot = *subscribers_;
        for (const auto& [id, subscriber] : snapshot) {
            if (subscribers_->contains(id)) {
                (*subscriber)();
            }
        }
    }

    Reducer reducer_;
    State state_;
    Dispatch chain_;
    bool reducing_ = false;
    quint64 nextId_ = 0;
    std::shared_ptr<Subscribers> subscribers_ = std::make_shared<Subscribers>();
};
