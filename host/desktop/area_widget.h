#pragma once

#include "host/core/window.h"

#include <QWidget>

namespace host {

constexpr Qt::Key VIEW_MOVE_KEY = Qt::Key_1;
constexpr Qt::Key VIEW_SCALE_KEY = Qt::Key_2;

/// Shows a window's user area, and feeds it the mouse and the keys.
class AreaWidget final : public QWidget {
public:
    explicit AreaWidget(Window& owner);

    /// Makes the drag under way, if any, fail its next poll.
    void AbandonDrag();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    /// Watches the whole application's keys: a hotkey may go down while another window has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Drag;

    PointerState StateOf(const QMouseEvent& event) const;
    PointerState WithKeys(PointerState state, Qt::KeyboardModifiers modifiers) const;
    void Follow(const QMouseEvent& event);

    Window& hostWindow;
    std::shared_ptr<Drag> drag; ///< While a button is down.
    bool moveKeyHeld = false;
    bool scaleKeyHeld = false;
};

} // namespace host
