#include "accessible_controls.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMessageBox>
#include <utility>

namespace {

class AccessibleEntryBox : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit AccessibleEntryBox(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
        } else if (!Box()->isReadOnly()) {
            Box()->setText(text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Box()->isReadOnly();
        state.readOnly = Box()->isReadOnly();
        state.selectableText = true;
        state.selected = Box()->hasSelectedText();
        return state;
    }

    // Text.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && Box()->hasSelectedText()) {
            *startOffset = Box()->selectionStart();
            *endOffset = Box()->selectionEnd();
        }
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0) {
            Box()->deselect();
        }
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0) {
            Box()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return Box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString text = Box()->text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        // A date fits its box: the text starts at the left margin and never scrolls.
        const QFontMetrics metrics(Box()->font());
        const QRect contents = Box()->contentsRect().marginsRemoved(Box()->textMargins());
        const int left =
            contents.left() + kHorizontalMargin + metrics.horizontalAdvance(text.left(offset));
        const int top = contents.top() + (contents.height() - metrics.height()) / 2;
        const QRect box(left, top, metrics.horizontalAdvance(text.mid(offset, 1)),
                        metrics.height());
        return box.translated(Box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Box()->setCursorPosition(endIndex);
        Box()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // The whole text is one run without attributes of its own.
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
        } else {
            *startOffset = 0;
            *endOffset = characterCount();
        }
        return {};
    }

    // Editable text.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!Box()->isReadOnly()) {
            Box()->setText(Box()->text().replace(startOffset, endOffset - startOffset, text));
        }
    }

  private:
    // What QLineEdit leaves between its contents and its text on either side.
    static constexpr int kHorizontalMargin = 2;

    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
};

class AccessibleClientArea : public QAccessibleWidget {
  public:
    explicit AccessibleClientArea(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Controls().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> controls = Controls();
        return index >= 0 && index < controls.size()
                   ? QAccessible::queryAccessibleInterface(controls[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr
                   ? static_cast<int>(Controls().indexOf(qobject_cast<QWidget*>(child->object())))
                   : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QWidget* hit = widget()->childAt(widget()->mapFromGlobal(QPoint(x, y)));
        while (hit != nullptr && hit->parentWidget() != widget()) {
            hit = hit->parentWidget();
        }
        return hit != nullptr ? QAccessible::queryAccessibleInterface(hit) : nullptr;
    }

  private:
    // The controls, topmost first, as the pointer finds them: screen readers such as Orca take
    // the first child whose box holds the point. The frames, panels and lines that let the mouse
    // through only decorate and are left out.
    QList<QWidget*> Controls() const {
        QList<QWidget*> controls;
        const QObjectList& children = widget()->children();
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            auto* control = qobject_cast<QWidget*>(*child);
            if (control != nullptr && !control->isWindow() &&
                !control->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                controls.append(control);
            }
        }
        return controls;
    }
};

QAccessibleInterface* AccessibleControl(const QString& className, QObject* object) {
    if (className == QLatin1String("EntryBox")) {
        return new AccessibleEntryBox(static_cast<EntryBox*>(object));
    }
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(static_cast<Announcer*>(object), QAccessible::Notification);
    }
    if (className == QLatin1String("ClientArea")) {
        return new AccessibleClientArea(static_cast<ClientArea*>(object));
    }
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::Announce(const QString& text) {
    setAccessibleName(text);
    // Appearing is what makes it heard, each time.
    hide();
    show();
}

namespace {

AccessibilityListener accessibilityListener = nullptr;

}  // namespace

void UpdateAccessibility(QAccessibleEvent* event) {
    if (accessibilityListener != nullptr) {
        accessibilityListener(event);
    } else {
        QAccessible::updateAccessibility(event);
    }
}

AccessibilityListener ListenToAccessibility(AccessibilityListener listener) {
    return std::exchange(accessibilityListener, listener);
}

void SayMessageOnce(QMessageBox& box, const QVersionNumber& qt) {
    if (qt >= QVersionNumber(6, 8)) {
        box.setAccessibleDescription(box.text());
    }
}

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleControl);
        return true;
    }();
    (void)installed;
}
