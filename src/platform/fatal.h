// The one fatal path: every failure that nothing handles locally throws FatalError; MainProgram
// catches it (and every other std::exception), shows the fatal message and shuts down.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fatal(const std::string& cause) {
    throw FatalError(cause);
}

// Text from a file, in double quotes and legible in any message: control bytes, a NUL and bytes
// above 126 are written as \xNN (a UTF-8 byte-order mark as <BOM>), and a text longer than about
// 60 characters is cut, saying how long it was.
std::string Quoted(const std::string& text);

// The text broken into lines of at most `width` characters at its spaces, for a message box that
// does not wrap by itself; its own line breaks stay, and a word longer than a line stands alone.
std::string WrapText(const std::string& text, std::size_t width);

// Index a fixed table only after a check: an index out of range is a fatal error, never UB.
template <class T, std::size_t N>
T& At(std::array<T, N>& table, long long index, const char* what) {
    if (index < 0 || index >= static_cast<long long>(N))
        Fatal(std::string(what) + ": index " + std::to_string(index) + " out of range 0.." +
              std::to_string(N - 1));
    return table[static_cast<std::size_t>(index)];
}

template <class T, std::size_t N>
const T& At(const std::array<T, N>& table, long long index, const char* what) {
    return At(const_cast<std::array<T, N>&>(table), index, what);
}
