// Thrown when the settings store or the data directory cannot be opened. Its
// text is one complete line naming the path, e.g.
//   cannot open settings store /home/a/.local/share/tilt-tower/settings.db: file is not a database
// The app prints it to standard error and exits with a non-zero status.
#pragma once

#include <stdexcept>

namespace platform {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
