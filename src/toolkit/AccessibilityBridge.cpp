#include "toolkit/AccessibilityBridge.h"

#include "toolkit/Logging.h"

#include <QAccessible>

void StartAccessibilityBridge(bool sessionBusAnswers) {
    // An address given in the environment is taken as it is, with no question to the session bus.
    static const char* const Variable = "AT_SPI_BUS_ADDRESS";
    if (sessionBusAnswers || qEnvironmentVariableIsSet(Variable)) {
        QAccessible::isActive();
        return;
    }
    qCWarning(lcToolkit) << "the session bus does not answer: screen readers will not see the "
                            "program";
    // A transport libdbus does not know: the connection fails at once, without a socket.
    qputenv(Variable, "disabled:");
    QAccessible::isActive();
    qunsetenv(Variable);
}
