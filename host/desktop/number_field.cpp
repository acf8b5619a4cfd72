/*
 * Shows a gadget's value as rounded text with its unit, and turns typing, steps and Enter into
 * edits made through the window. While `typed` is false, Sync may overwrite the text; while it is
 * true, the text waits for Commit. Enter, a step and the loss of focus all go through Commit
 * first.
 */
#include "host/desktop/number_field.h"

#include "host/core/system/text.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace host {

NumberField::NumberField(Window& owner, Gadget& shown) : hostWindow(owner), gadget(shown)
{
    // textEdited reports only the user's edits, so the setText in Sync leaves `typed` alone.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed = true; });
}

QString NumberField::Suffix() const
{
    if (gadget.format.unit == sdk::Unit::Percent)
        return " %";
    return gadget.format.unit == sdk::Unit::Degree ? "°" : "";
}

void NumberField::Sync()
{
    constexpr double FINEST = 1e-3;
    constexpr int DIGITS = 7;
    if (std::exchange(revision, gadget.revision) != gadget.revision)
        typed = false;
    const double shown = gadget.value * gadget.ShownPerValue();
    // Rounds to the nearest thousandth: 12.34567 becomes 12.346. An infinite value has no
    // remainder, so it is passed on as it is.
    const double rounded = std::isfinite(shown) ? shown - std::remainder(shown, FINEST) : shown;
    const QString wanted = QString::number(rounded, 'g', DIGITS) + Suffix();
    if (!typed && wanted != text()) {
        lineEdit()->setText(wanted);
        update();
    }
}

QSize NumberField::sizeHint() const
{
    const bool limited = gadget.format.max < sdk::UNLIMITED_REAL;
    const QSize base = QAbstractSpinBox::sizeHint();
    return {base.width() + fontMetrics().horizontalAdvance(limited ? "-100 %" : "-100.000 %"), base.height()};
}

bool NumberField::Commit()
{
    if (!std::exchange(typed, false))
        return true;
    // Both "12,5 %" and "12.5%" become 12.5.
    const QString number = text().remove(Suffix().trimmed()).replace(',', '.').trimmed();
    const std::optional<double> shown = ParseReal(number.toStdString());
    if (shown)
        hostWindow.Edit(gadget, *shown / gadget.ShownPerValue());
    // `typed` is false by now, so text that is no number gives way to the gadget's value.
    Sync();
    return shown.has_value();
}

void NumberField::stepBy(int steps)
{
    Commit();
    // `step` is in shown units: at 100 shown per value, a step of 5 adds 0.05.
    hostWindow.Edit(gadget, gadget.value + steps * gadget.format.step / gadget.ShownPerValue());
}

QAbstractSpinBox::StepEnabled NumberField::stepEnabled() const
{
    const double shown = gadget.value * gadget.ShownPerValue();
    return StepEnabled()
        .setFlag(StepUpEnabled, shown < gadget.format.max)
        .setFlag(StepDownEnabled, shown > gadget.format.min);
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    if (Commit())
        hostWindow.Confirm();
    lineEdit()->selectAll();
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    Commit();
    QAbstractSpinBox::focusOutEvent(event);
}

} // namespace host
