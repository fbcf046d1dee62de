// Sets (or, with a null value, removes) an environment variable for the
// lifetime of the object and puts the old value back afterwards. TZ changes
// take effect at once (tzset).
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace platformtest {

class ScopedEnv {
public:
    ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_ ? old_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const char* value) {
        if (value)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
        tzset();
    }
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace platformtest
