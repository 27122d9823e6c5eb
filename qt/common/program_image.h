#pragma once

#include <QImage>
#include <QPixmap>

#include "picture.h"

// The same pixels as a QImage in ARGB32, whose QRgb values are the picture's.
QImage ToQImage(const Picture& picture);

// The 32 x 32 program icon as a pixmap, for stretching into a picture control.
QPixmap ProgramPixmap();
