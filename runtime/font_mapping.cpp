/*
 * Maps a stored font to installed families. Text with Arabic letters always gets DejaVu Sans,
 * three known families get Liberation with DejaVu as a fallback, and any other name is passed
 * through. Point sizes are converted to pixel sizes at 96 dpi.
 */
#include "runtime/font_mapping.h"

#include <QStringList>
#include <cmath>

namespace footing::runtime {
namespace {

QStringList InstalledFamilies(std::string_view family) {
    if (family == "MS Sans Serif") {
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }
    if (family == "Tahoma") {
        // Liberation Sans keeps Latin captions as narrow as they were laid out for.
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }
    if (family == "Times New Roman") {
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    }
    // An unlisted family is requested by its own name.
    return {QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()))};
}

bool IsArabic(char32_t c) {
    // The Arabic, Arabic Supplement and Arabic Extended-A blocks, and both presentation-form
    // blocks.
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

}  // namespace

bool ContainsArabic(const QString& text) {
    // Decoded to code points so characters beyond 16 bits are tested whole.
    for (const char32_t c : text.toUcs4()) {
        if (IsArabic(c)) {
            return true;
        }
    }
    return false;
}

QFont MappedFont(const FontSpec& stored, const QString& text) {
    const QStringList families = ContainsArabic(text) ? QStringList{QStringLiteral("DejaVu Sans")}
                                                      : InstalledFamilies(stored.family);
    QFont font(families.front());
    // The whole list is set so a missing first family falls back to the next.
    font.setFamilies(families);
    // For example, 8.25 pt × 96/72 = 11 px, and 9 pt gives 12 px.
    font.setPixelSize(static_cast<int>(std::lround(stored.points * kPixelsPerPoint)));
    font.setBold(stored.bold);
    return font;
}

}  // namespace footing::runtime
