/*
 * Reads number texts apart from the engine: IsNumberText scans the text once with a single index,
 * and ConvertsToFiniteNumber converts, with a C-locale strtod, only texts that pass that scan.
 */
#include "tests/soak/number_form.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace footing::testing {

namespace {

bool IsBlank(QChar c) {
    return c == ' ';  // a tab around a reply makes it no number
}
bool IsDigit(QChar c) {
    return c >= '0' && c <= '9';
}

// Skips digits from i on; returns how many there were.
qsizetype SkipDigits(const QString& text, qsizetype& i) {
    const qsizetype start = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i - start;
}

bool IsSign(QChar c) {
    return c == '+' || c == '-';
}

// strtod in the "C" locale: the application's own locale may use ',' for the point.
double ReadInCLocale(const std::string& text) {
    // Created once, on the first call, and kept for the life of the program.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text.c_str(), nullptr, cLocale);
}

}  // namespace

bool IsNumberText(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && IsSign(text[i])) {
        ++i;
    }
    qsizetype digits = SkipDigits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += SkipDigits(text, i);
    }
    // "." and "+" fail here, having no digit on either side of the point; "5." and ".5" pass.
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && IsSign(text[i])) {
            ++i;
        }
        // "1e" and "1e+" fail here, while " -3.5e2 " passes all the way to the end.
        if (SkipDigits(text, i) == 0) {
            return false;
        }
    }
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    // Anything left over, such as the "x1A" of "0x1A", makes the text no number.
    return i == text.size();
}

bool ConvertsToFiniteNumber(const QString& text) {
    // "1e400" is number text, but strtod gives an infinity for it, so it fails; "1e-320" reads as
    // a tiny finite value and is taken.
    return IsNumberText(text) && std::isfinite(ReadInCLocale(text.trimmed().toStdString()));
}

bool ShowsNonFinite(const QString& text) {
    const QString lower = text.toLower();
    for (const QString& word : {QStringLiteral("inf"), QStringLiteral("nan")}) {
        for (qsizetype at = lower.indexOf(word); at >= 0; at = lower.indexOf(word, at + 1)) {
            // Every occurrence is tried: in "reinf, inf" the first follows a letter but the second
            // follows a blank, so the text shows a non-finite.
            if (at == 0 || !lower[at - 1].isLetter()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace footing::testing
