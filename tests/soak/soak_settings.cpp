/*
 * Builds the soak settings from environment variables. Each default is kept when its variable is
 * unset or empty, and std::invalid_argument is thrown for any value that is not a count within its
 * maximum.
 */
#include "tests/soak/soak_settings.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <limits>
#include <stdexcept>
#include <string>

namespace footing::testing {

namespace {

std::uint64_t Count(const QByteArray& text, const char* variable, std::uint64_t maximum) {
    bool ok = false;
    // Surrounding whitespace is trimmed first, so " 7" counts; a point or a letter makes ok false.
    const qulonglong value = text.trimmed().toULongLong(&ok);
    if (!ok || value > maximum) {
        throw std::invalid_argument(std::string(variable) +
                                    " is not a count: " + text.toStdString());
    }
    return value;
}

}  // namespace

SoakSettings SoakSettings::FromEnvironment() {
    SoakSettings settings;
    if (const QByteArray seeds = qgetenv("FOOTING_SOAK_SEED"); !seeds.isEmpty()) {
        // A given list replaces the default seeds: "3, 7" yields seeds 3 and 7, while an empty
        // item, as in "3,,7", throws.
        settings.seeds.clear();
        for (const QByteArray& seed : seeds.split(',')) {
            settings.seeds.push_back(static_cast<std::uint32_t>(
                Count(seed, "FOOTING_SOAK_SEED", std::numeric_limits<std::uint32_t>::max())));
        }
    }
    if (const QByteArray events = qgetenv("FOOTING_SOAK_EVENTS"); !events.isEmpty()) {
        settings.events = Count(events, "FOOTING_SOAK_EVENTS", 10'000'000);
    }
    if (const QByteArray seconds = qgetenv("FOOTING_SOAK_SECONDS"); !seconds.isEmpty()) {
        settings.budget = std::chrono::seconds(Count(seconds, "FOOTING_SOAK_SECONDS", 1'000'000));
    }
    return settings;
}

}  // namespace footing::testing
