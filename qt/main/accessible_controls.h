#pragma once

#include <QLibraryInfo>
#include <QLineEdit>
#include <QVersionNumber>
#include <QWidget>

// An entry box. Screen readers read its text as one run of attributes: Qt's own line edit
// reports an empty run at each offset, from which Orca builds the line one character short
// ("202" for 2026).
class EntryBox : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;
};

// The main window's client area. A screen reader's hit test finds what the mouse would, the
// topmost control under the point, not the frames and panels drawn beneath the captions.
class ClientArea : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;
};

// Tells screen readers a short text, once, without moving the focus: a notification that
// appears, which Orca speaks. It takes no room and draws nothing. For Qt before 6.8, which has
// no announcements of its own.
class Announcer : public QWidget {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& text);
};

class QAccessibleEvent;
class QMessageBox;

// Hands an accessibility event to whatever takes them: Qt, which passes it on to a screen
// reader's bridge only while one listens, or a listener put in its place, which gets every one.
void UpdateAccessibility(QAccessibleEvent* event);
using AccessibilityListener = void (*)(QAccessibleEvent* event);
// Puts listener in Qt's place (none: Qt again); returns the one it replaces.
AccessibilityListener ListenToAccessibility(AccessibilityListener listener);

// Has the screen reader that comes with the Qt the program runs on (qt) say the message of box
// once. Orca 48 (with Qt 6.8) reads an alert's description, or else only those of its labels that
// have three or more space-separated words, which a Japanese sentence never has. Orca 43 (with
// Qt 6.4) reads the labels and the description both.
void SayMessageOnce(QMessageBox& box, const QVersionNumber& qt = QLibraryInfo::version());

// Makes screen readers see EntryBox, ClientArea and Announcer as above; once per process.
void InstallAccessibleControls();
