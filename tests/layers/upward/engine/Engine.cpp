// The engine may use no Qt.
#include <QString>
