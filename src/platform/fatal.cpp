// Quoting file text for messages, and wrapping a message for a box.
#include "platform/fatal.h"

#include <algorithm>
#include <cstdio>

std::string Quoted(const std::string& text) {
    constexpr std::size_t kShown = 60;
    std::string body = text;
    std::string out = "\"";
    std::size_t i = 0;
    // A text shorter than three bytes, even an empty one, simply compares unequal here; the mark
    // is not counted in shown.
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        out += "<BOM>";
        i = 3;
    }
    std::size_t shown = 0;
    // The limit counts bytes read, not characters written: 60 control bytes become 240 characters.
    for (; i < body.size() && shown < kShown; ++i, ++shown) {
        // Unsigned, since a negative char would be sign-extended and print as more than two hex
        // digits.
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (i < body.size()) out += "... (" + std::to_string(body.size()) + " bytes)";
    return out;
}

std::string WrapText(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0; // where the current output line begins in `out`
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            lineStart = out.size();
            ++i;
            continue;
        }
        // Spaces are dropped here and one is put back between words on a line, so runs shrink to
        // one and indentation vanishes.
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t wordEnd = std::min(text.find_first_of(" \n", i), text.size());
        const std::size_t word = wordEnd - i;
        const std::size_t lineLength = out.size() - lineStart;
        // With width 10, "hello" then "world" needs 5 + 1 + 5 = 11, so it breaks; an empty line
        // never does, so an overlong word gets no blank line before it.
        if (lineLength > 0 && lineLength + 1 + word > width) {
            out += '\n';
            lineStart = out.size();
        } else if (lineLength > 0) {
            out += ' ';
        }
        out.append(text, i, word);
        i = wordEnd;
    }
    return out;
}
