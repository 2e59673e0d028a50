// UpdaterSkin: waits for the program's skins; until they are built every window keeps the
// system's look.
#include "UpdaterSkin.h"

void ApplyUpdaterSkin(QWidget* window, int skinIndex) {
    (void)window;
    (void)skinIndex;
}
