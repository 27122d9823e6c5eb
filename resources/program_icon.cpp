#include "program_icon.h"

// Registers the resource even when nothing else pulls its object file out of a static library.
// Q_INIT_RESOURCE must stand outside any namespace; registering twice is harmless.
static void InitIconResource() {
    Q_INIT_RESOURCE(tokimekuri_icon);
}

QPixmap ProgramPixmap() {
    InitIconResource();
    return QPixmap(QStringLiteral(":/tokimekuri/tokimekuri.xpm"));
}

QIcon ProgramIcon() {
    return QIcon(ProgramPixmap());
}
