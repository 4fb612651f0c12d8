/*
 * Defines the toolkit's log category, enabling only critical messages by default.
 */
#include "toolkit/Logging.h"

Q_LOGGING_CATEGORY(lcToolkit, "tavorine.toolkit", QtCriticalMsg)
