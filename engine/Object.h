// Base of everything that lives in a scene (game objects and components) and
// of what can be referred to weakly through engine::Ref<T>.
#pragma once

#include <memory>

namespace engine {

class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Expires when the object is deleted; what Ref<T> watches.
    std::weak_ptr<char> AliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

}  // namespace engine
