/*
 * Defines the program's log category; only critical messages show by default.
 */
#include "app/Logging.h"

Q_LOGGING_CATEGORY(lcApp, "tavorine.app", QtCriticalMsg)
