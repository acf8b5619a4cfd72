#pragma once

#include "host/core/window.h"

#include <QAbstractSpinBox>

namespace host {

/// A number gadget's field. The text is rounded, so it is read back only after the user has typed in it.
class NumberField final : public QAbstractSpinBox {
public:
    NumberField(Window& owner, Gadget& shown);

    /// Shows the gadget's value, unless the user is typing and the dialog has not set it since.
    void Sync();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString Suffix() const;
    /// Hands what was typed to the gadget. False when that is no number, and has been dropped.
    bool Commit();

    Window& hostWindow;
    Gadget& gadget;
    bool typed = false;
    int revision = 0;
};

} // namespace host
