/*
 * Keeps one copy of the process environment, taken by SaveStartEnvironment; before any save,
 * StartEnvironment reads the current environment instead.
 */
#include "platform/StartEnvironment.h"

#include <optional>

namespace platform {

namespace {
std::optional<QProcessEnvironment>& saved() {
    static std::optional<QProcessEnvironment> environment;
    return environment;
}
} // namespace

void SaveStartEnvironment() {
    saved() = QProcessEnvironment::systemEnvironment();
}

QProcessEnvironment StartEnvironment() {
    return saved() ? *saved() : QProcessEnvironment::systemEnvironment();
}

} // namespace platform
