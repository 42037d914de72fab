// The message of the fatal error that a call raises, for tests of the fatal path.
#pragma once

#include "platform/fatal.h"

#include <string>

// The message of the fatal error that the call raises, or "" when it raises none.
template <class F> std::string FatalMessage(F call) {
    try {
        call();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "";
}
