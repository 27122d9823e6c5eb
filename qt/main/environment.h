#pragma once

#include <cstdlib>

// Whether an environment variable is set to something: an empty value counts as unset, as it
// does for Qt's own variables.
inline bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}
