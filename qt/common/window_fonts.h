#pragma once

#include <QFont>
#include <QStringList>

// The two faces of the windows, from the lists of window_faces.h that Qt looks for: each names
// the face the windows were drawn for first, then substitutes that Debian ships, so that no
// Japanese glyph is drawn as an empty box; the sign's list ends with the Gothic one.
// A font carries only the first family of its list that is installed, found once per process:
// asking the font system for every absent name costs a fallback search each time a font is
// loaded. A face is found by any of its names, in any language, and carried under the name the
// font database lists it by, which depends on the user's language (IPA Pゴシック in Japanese).
// Sizes are in points at 96 dots per inch and set in pixels, so that text keeps the size the
// layout in twips was made for whatever DPI the display reports.

const QStringList& GothicFamilies();
const QStringList& SignFamilies();

// The first family of the list that the font database holds, under the name the database
// lists it by, or the first of the list when none is installed (the font system then
// substitutes as best it can).
QString FirstInstalledFamily(const QStringList& families);

// The face of every text of both windows but the twelve-year sign. weight: 400 or 700.
QFont GothicFont(double points, int weight);

// The brush face of the twelve-year sign.
QFont SignFont(double points, int weight);

// Makes the window font (the Gothic face, 9 points) the application's font, so that the menu
// bar and the message box are drawn in the windows' own face and no other face is loaded.
// Call once, after the application object exists and before any widget.
void UseWindowFontForApplication();
