#pragma once

#include "host/core/window.h"
#include "host/desktop/view_keys.h"

#include <QWidget>

namespace host {

/// Shows a window's user area, and feeds it the mouse and the keys.
class AreaWidget final : public QWidget {
public:
    AreaWidget(Window& owner, ViewKeys& keys);

    /// Makes the drag under way, if any, fail its next poll.
    void AbandonDrag();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    class Drag;

    PointerState StateOf(const QMouseEvent& event) const;
    PointerState WithKeys(PointerState state, Qt::KeyboardModifiers modifiers) const;
    void Follow(const QMouseEvent& event);

    Window& hostWindow;
    const ViewKeys& viewKeys;
    std::shared_ptr<Drag> drag; ///< While a button is down.
};

} // namespace host
