#include "workbook/xml_text.h"

#include <array>

namespace footing::workbook {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at `at`, moving `at` past it. A sequence that is no UTF-8
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut short)
// gives U+FFFD for its longest start that could still have been one, as Unicode advises.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The second byte's range narrows after these leads, ruling out overlong forms,
    // surrogates and what lies past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        ++at;
        return kReplacement;
    }
    std::size_t i = at + 1;
    for (; i < at + length; ++i) {
        if (i >= utf8.size()) {
            at = i;
            return kReplacement;
        }
        const unsigned char next = byte(i);
        const bool second = i == at + 1;
        if (next < (second ? low : 0x80) || next > (second ? high : 0xBF)) {
            at = i;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at = i;
    return value;
}

void AppendUtf8(std::string& to, char32_t c) {
    if (c < 0x80) {
        to.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        to.push_back(static_cast<char>(0xC0 | (c >> 6)));
        to.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        to.push_back(static_cast<char>(0xE0 | (c >> 12)));
        to.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        to.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        to.push_back(static_cast<char>(0xF0 | (c >> 18)));
        to.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        to.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        to.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Whether XML 1.0 can carry the character as it is (tab, line feed and carriage return
// aside, which each writer treats as its place needs).
bool XmlCarries(char32_t c) {
    return c >= 0x20 && c != 0xFFFE && c != 0xFFFF;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether utf8 holds Excel's escape _xHHHH_ at `at`.
bool EscapeAt(std::string_view utf8, std::size_t at) {
    if (utf8.size() - at < 7 || utf8[at] != '_' || utf8[at + 1] != 'x' || utf8[at + 6] != '_') {
        return false;
    }
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        if (!IsHexDigit(utf8[i])) {
            return false;
        }
    }
    return true;
}

// The entity of one of the characters XML gives meaning to, or null.
const char* Entity(char32_t c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        default:
            return nullptr;
    }
}

// _xHHHH_, upper-case as Excel writes it.
void AppendExcelEscape(std::string& to, char32_t c) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    to += "_x";
    for (int shift = 12; shift >= 0; shift -= 4) {
        to.push_back(kHex[(c >> shift) & 0xF]);
    }
    to.push_back('_');
}

}  // namespace

std::string XmlText(std::string_view utf8) {
    std::string xml;
    xml.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        if (EscapeAt(utf8, at)) {
            AppendExcelEscape(xml, '_');
            ++at;
            continue;
        }
        const char32_t c = NextCodePoint(utf8, at);
        if (const char* entity = Entity(c)) {
            xml += entity;
        } else if (c == '\t' || c == '\n' || XmlCarries(c)) {
            AppendUtf8(xml, c);
        } else {
            AppendExcelEscape(xml, c);
        }
    }
    return xml;
}

std::string XmlAttribute(std::string_view utf8) {
    std::string xml;
    xml.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, at);
        if (const char* entity = Entity(c)) {
            xml += entity;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            xml += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
        } else {
            AppendUtf8(xml, XmlCarries(c) ? c : kReplacement);
        }
    }
    return xml;
}

std::size_t ExcelLength(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        units += NextCodePoint(utf8, at) > 0xFFFF ? 2 : 1;
    }
    return units;
}

}  // namespace footing::workbook
