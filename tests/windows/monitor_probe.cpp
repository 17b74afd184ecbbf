// Prints the desktop as the forms runtime's screen object gives it: its size
// in pixels ("desktop WIDTH HEIGHT"), then one line per monitor ("monitor
// LEFT TOP WIDTH HEIGHT DPI"), the primary one first.
#include <cstdio>

#include "platform/forms.h"

int main() {
    std::printf("desktop %d %d\n", UnitsToPixels(Screen.DesktopWidth(), Screen.TwipsPerPixelX()),
                UnitsToPixels(Screen.DesktopHeight(), Screen.TwipsPerPixelY()));
    for (const DisplayMonitor& monitor : Screen.Monitors())
        std::printf("monitor %d %d %d %d %d\n", monitor.left, monitor.top, monitor.width, monitor.height,
                    monitor.dots_per_inch);
    return 0;
}
