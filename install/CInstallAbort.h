#pragma once
// Thrown when the installation must stop at once (an undefined variable):
// the message has been shown; the driver catches it at its end, so that the
// uninstall log is closed and nothing is left half-done.
#include <stdexcept>

class CInstallAbort : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
