#pragma once

#include <QString>

/// The soak's own reading of number texts, written from the rules rather than taken from
/// the engine, so that the engine cannot agree with itself by accident.
namespace footing::testing {

/// Whether the whole text is one decimal number: optional blanks, an optional sign, digits
/// with at most one '.' among them (at least one digit), an optional exponent ('E' or 'e',
/// an optional sign, digits), optional blanks.
bool IsNumberText(const QString& text);

/// Whether a thickness reply is taken: a number text whose value a double can hold. A value
/// too small to hold counts as 0 and is taken; one too large is not.
bool ConvertsToFiniteNumber(const QString& text);

/// Whether the text shows an infinity or a not-a-number ("inf", "-INF", "NaN", "1.#INF",
/// "Infinity"): "inf" or "nan" in any letter case that does not continue a word, so that
/// "reinf. footing" is no such text.
bool ShowsNonFinite(const QString& text);

}  // namespace footing::testing
