// A platform whose boxes and waits cost nothing, so that neither shows in
// the figures.
#include "platform/platform.h"

void Platform_Show_Box(const char *, const char *) {}

void Platform_Wait(unsigned int) {}
