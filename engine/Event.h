// A list of listeners called together, like a button's click:
//
//   button->onClick.AddListener([this] { OnSpin(); });
//   toggle->onValueChanged.AddListener([](bool on) { ... });
//
// Invoke calls a copy of the list, so listeners may add or remove listeners.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        std::vector<Listener> copy = listeners_;
        for (auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
