/*
 * Defines the platform logging category; only critical messages show by default.
 */
#include "platform/Logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "tavorine.platform", QtCriticalMsg)
