// Quoting file text for messages.
#include "platform/fatal.h"

#include <cstdio>

std::string Quoted(const std::string& text) {
    constexpr std::size_t kShown = 60;
    std::string body = text;
    std::string out = "\"";
    std::size_t i = 0;
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        out += "<BOM>";
        i = 3;
    }
    std::size_t shown = 0;
    for (; i < body.size() && shown < kShown; ++i, ++shown) {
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
