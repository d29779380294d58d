#pragma once

// An environment variable set for one scope of a test and given back its value (or its
// absence) afterwards. Header only and without Qt, for every test executable.

#include <stdlib.h>

#include <optional>
#include <string>

namespace footing::testing {

/// Sets the variable, or unsets it for std::nullopt, until the end of the scope.
///
///     const EnvironmentScope date("SOURCE_DATE_EPOCH", "1700000000");
class EnvironmentScope {
public:
    EnvironmentScope(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)) {
        if (const char* was = getenv(name_.c_str())) {
            previous_ = was;
        }
        Put(value);
    }
    ~EnvironmentScope() { Put(previous_); }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    void Put(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace footing::testing
