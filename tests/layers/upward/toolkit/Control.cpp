// A toolkit file that reaches up into the program: the check must refuse it.
#include "app/Window.h"
