// Errors in an art source: the message names the file and line so the maintainer can find the fault.
#pragma once

#include <stdexcept>
#include <string>

namespace art {

struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& where, const std::string& what) {
    throw ArtError(where + ": " + what);
}

}  // namespace art
