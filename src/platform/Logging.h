#pragma once

#include <QLoggingCategory>

// Refusals and fallbacks of the operating-system services. Silent unless switched on, for
// example with QT_LOGGING_RULES="tavorine.*=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
