/*
 * Reads and changes registered controls by number. Each call looks the widget up with FindControl
 * and branches on its concrete type, so one call serves spin fields, picture buttons and pictures,
 * text buttons, labels, drop-down lists, track bars and text fields, and ignores any other type.
 * Each setter that changes text or a value holds a QSignalBlocker for the change, so the signals
 * that the creation code connects to the event queue stay silent. An unknown number makes the
 * setters do nothing and the getters return empty text, 0 or false.
 */
#include "toolkit/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "toolkit/announcement.h"
#include "toolkit/control_registry.h"
#include "toolkit/font_store.h"
#include "toolkit/picture_button.h"
#include "toolkit/picture_control.h"
#include "toolkit/spin_field.h"
#include "toolkit/text_conversion.h"

// Every call here is the program's doing: signals are blocked while a value
// changes, so that only the user's actions reach the event queue.

bool ControlExists(int control) { return FindControl(control) != nullptr; }

std::u16string ControlText(int control)
{
    QWidget* widget = FindControl(control);
    // SpinField is tested first so that its own ShownText is what comes back, not a value read
    // from the spin box.
    if (auto* field = dynamic_cast<SpinField*>(widget))
        return FromQString(field->ShownText());
    // A picture button is also a QPushButton, since ConnectClick takes it as one, so it must be
    // caught before the QPushButton case; it has no caption, so its text is empty.
    if (dynamic_cast<PictureButton*>(widget) != nullptr)
        return {};
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return FromQString(ButtonText(button->text()));
    if (auto* label = qobject_cast<QLabel*>(widget))
        return FromQString(label->text());
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return FromQString(list->currentText());
    if (auto* field = qobject_cast<QPlainTextEdit*>(widget))
        return FromQString(field->toPlainText());
    return {};
}

void SetControlText(int control, const std::u16string& text)
{
    QWidget* widget = FindControl(control);
    if (widget == nullptr)
        return;
    const QSignalBlocker blocker(widget);
    QString shown = ToQString(text);
    // The same type order as in ControlText applies: picture buttons are caught before the
    // QPushButton case, and pictures keep no text.
    if (auto* field = dynamic_cast<SpinField*>(widget)) {
        field->SetShownText(shown);
    } else if (dynamic_cast<PictureButton*>(widget) != nullptr || dynamic_cast<PictureControl*>(widget) != nullptr) {
        // A picture shows no text.
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(ButtonCaption(shown));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(shown);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // The user can only pick entries, so the program can only choose one.
        const int index = list->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A text that no entry has gives -1 and leaves the current choice as it was; when entries
        // repeat, findText gives the first of them.
        if (index >= 0)
            list->setCurrentIndex(index);
    } else if (auto* field = qobject_cast<QPlainTextEdit*>(widget)) {
        // Each "\r\n" becomes one "\n" before the text is set, so a line end arrives as a single
        // line break.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        field->setPlainText(shown);
    }
}

int ControlState(int control)
{
    QWidget* widget = FindControl(control);
    // An empty list, or one with nothing chosen, gives -1 from currentIndex.
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return list->currentIndex();
    if (auto* bar = qobject_cast<QSlider*>(widget))
        return bar->value();
    if (auto* field = qobject_cast<QSpinBox*>(widget))
        return field->value();
    return 0;
}

void SetControlState(int control, int state)
{
    QWidget* widget = FindControl(control);
    if (widget == nullptr)
        return;
    const QSignalBlocker blocker(widget);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // Only -1, which clears the choice, through count - 1 is taken; for a list of 3 entries,
        // -1 to 2 are accepted and 3 is ignored.
        if (state >= -1 && state < list->count())
            list->setCurrentIndex(state);
    } else if (auto* bar = qobject_cast<QSlider*>(widget)) {
        bar->setValue(state);  // clamped to the range by the slider
    } else if (auto* field = qobject_cast<QSpinBox*>(widget)) {
        field->setValue(state);  // clamped, and written as plain decimal
    }
}

void SetControlPicture(int control, int picture)
{
    QWidget* widget = FindControl(control);
    // Only the two picture types take a picture; any other control, or an unknown number, is left
    // alone.
    if (auto* button = dynamic_cast<PictureButton*>(widget))
        button->SetPicture(picture);
    else if (auto* shown = dynamic_cast<PictureControl*>(widget))
        shown->SetPicture(picture);
}

int ControlPicture(int control)
{
    QWidget* widget = FindControl(control);
    if (auto* button = dynamic_cast<PictureButton*>(widget))
        return button->Picture();
    if (auto* shown = dynamic_cast<PictureControl*>(widget))
        return shown->Picture();
    return 0;
}

void SetControlFont(int control, int font)
{
    QWidget* widget = FindControl(control);
    const QFont* made = FindFont(font);
    // Both the control and the font number must be known; otherwise nothing changes.
    if (widget != nullptr && made != nullptr)
        widget->setFont(*made);
}

void SetControlEnabled(int control, Enabled enabled)
{
    if (QWidget* widget = FindControl(control))
        widget->setEnabled(enabled == Enabled::Yes);
}

bool ControlIsEnabled(int control)
{
    QWidget* widget = FindControl(control);
    return widget != nullptr && widget->isEnabled();
}

void FocusControl(int control)
{
    if (QWidget* widget = FindControl(control))
        widget->setFocus(Qt::OtherFocusReason);
}

void SetAccessibleName(int control, const std::u16string& name)
{
    if (QWidget* widget = FindControl(control))
        widget->setAccessibleName(ToQString(name));
}

void SetAccessibleDescription(int control, const std::u16string& description)
{
    if (QWidget* widget = FindControl(control))
        widget->setAccessibleDescription(ToQString(description));
}

void AnnounceControlChange(int control, const std::u16string& text)
{
    // The announcement goes to the control's top-level window, which is why it is heard whichever
    // control has the focus.
    if (QWidget* widget = FindControl(control))
        Announce(widget->window(), ToQString(text));
}

// Forwards to the registry, which keeps one handler per control.
void BindClickHandler(int control, ClickHandler handler) { SetClickHandler(control, handler); }
