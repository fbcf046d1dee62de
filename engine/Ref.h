// A weak reference to a scene object or component: it reads as null once its
// target has been destroyed (at the end of the frame in which Destroy was
// called), so "test for absence" is a null test, never a dangling pointer.
//
//   engine::Ref<MainMenu> mainMenu;        // T may be incomplete here
//   if (mainMenu) mainMenu->CheckBtns();
//
// T must derive from engine::Object where a Ref is made from a pointer.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) alive_ = target->AliveToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
