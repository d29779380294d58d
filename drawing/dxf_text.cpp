#include "drawing/dxf_text.h"

#include <cstdio>

namespace footing::drawing {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at the start of text and its length in bytes; U+FFFD for a byte that
// does not begin a well-formed sequence (overlong forms and surrogates included).
char32_t NextCodePoint(std::string_view text, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    if (text.size() <= extra) {
        return kReplacement;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    length = extra + 1;
    return cp;
}

// The characters a drawing's texts have codes for, which every reader shows, unlike
// escapes of characters its fonts may lack.
const char* SpecialCode(char32_t cp) {
    switch (cp) {
        case U'\u03C6':  // φ, a bar's diameter
        case U'\u2300':  // ⌀
            return "%%c";
        case U'\u00B1':  // ±
            return "%%p";
        case U'\u00B0':  // °
            return "%%d";
        default:
            return nullptr;
    }
}

}  // namespace

std::string DxfText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        std::size_t length = 1;
        char32_t cp = NextCodePoint(utf8, length);
        utf8.remove_prefix(length);
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
            cp = kReplacement;
        }
        if (const char* code = SpecialCode(cp)) {
            text += code;
        } else if (cp < 0x80 && cp != '\\') {
            text += static_cast<char>(cp);
        } else {
            // R2000 escapes reach only the basic plane; the rest shows as U+FFFD.
            char escape[12];
            std::snprintf(escape, sizeof escape, "\\U+%04X",
                          static_cast<unsigned>(cp > 0xFFFF ? kReplacement : cp));
            text += escape;
        }
    }
    return text;
}

}  // namespace footing::drawing
