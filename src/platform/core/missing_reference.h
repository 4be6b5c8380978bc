#pragma once
#include <stdexcept>
#include <string>

namespace sr {

// Raised when game code uses an empty Ref; the engine catches it per callback.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what)
        : std::runtime_error("missing reference: " + what) {}
};

} // namespace sr
