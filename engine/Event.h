// A list of listeners called together, like a button's click:
//
//   button->onClick.AddListener([this] { OnSpin(); });
//   toggle->onValueChanged.AddListener([](bool on) { ... });
//
// A listener that must stop when its owner goes subscribes instead and keeps
// the subscription as a member: it is removed when the subscription is
// reset or destroyed, so a component listens exactly while it lives.
//
//   engine::Subscription balanceChanged_ = EconomyEvents::BalanceChanged.Subscribe([this] { Refresh(); });
//
// Invoke calls the listeners present when it starts, skipping any removed
// meanwhile, so listeners may add or remove listeners. An event may outlive
// its subscriptions and the other way round. Static events are
// ProcessEvents (below).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ProcessReset.h"

namespace engine {

// One listener's place on an event; removes it when reset or destroyed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto remove = std::exchange(remove_, nullptr)) remove();
    }
    explicit operator bool() const { return remove_ != nullptr; }

private:
    std::function<void()> remove_;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // A listener for as long as the event lives.
    void AddListener(Listener listener) { Add(std::move(listener)); }
    // A listener for as long as the returned subscription lives.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const uint64_t id = Add(std::move(listener));
        return Subscription([weak = std::weak_ptr<State>(state_), id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }
    void RemoveAllListeners() { state_->entries.clear(); }
    size_t listenerCount() const { return state_->entries.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> present = state_->entries;
        for (const Entry& entry : present)
            if (state_->Contains(entry.id)) entry.listener(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    struct State {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
        bool Contains(uint64_t id) const {
            for (const Entry& e : entries)
                if (e.id == id) return true;
            return false;
        }
        void Remove(uint64_t id) {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
    };

    uint64_t Add(Listener listener) {
        const uint64_t id = state_->nextId++;
        state_->entries.push_back({id, std::move(listener)});
        return id;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// An event that is process-wide state (a static member): like the rest of
// that state it starts each runtime with no listeners. Only for objects that
// live as long as the process.
template <class... Args>
class ProcessEvent : public Event<Args...> {
public:
    ProcessEvent() : reset_([this] { this->RemoveAllListeners(); }) {}
    ProcessEvent(const ProcessEvent&) = delete;
    ProcessEvent& operator=(const ProcessEvent&) = delete;

private:
    ProcessReset reset_;
};

}  // namespace engine
