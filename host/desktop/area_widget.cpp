#include "host/desktop/area_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace host {
namespace {

constexpr Qt::MouseButtons DRAG_BUTTONS = Qt::LeftButton | Qt::MiddleButton | Qt::RightButton;

} // namespace

/// One drag, between Qt's events, which write it, and the module's polls, which read it. It keeps the
/// press and the newest state and nothing in between, so a slow step never builds up a backlog.
class AreaWidget::Drag {
public:
    explicit Drag(const PointerState& pressed) : press(pressed), newest(pressed) {}

    const PointerState& Newest() const { return newest; }

    void Update(const PointerState& state)
    {
        unseen = unseen || state != newest;
        newest = state;
    }

    void Release() { released = true; }
    void Abandon() { abandoned = true; }

    std::optional<PointerState> Poll()
    {
        // However quick the click, the button is seen held where it went down and where it came up.
        if (press)
            return std::exchange(press, std::nullopt);
        WaitForInput();
        if (abandoned)
            return std::nullopt;
        if (std::exchange(unseen, false) || !released)
            return newest;
        return PointerState{newest.position};
    }

private:
    /// Lets Qt paint and deliver input, and sleeps for a frame at most when there is none.
    void WaitForInput() const
    {
        constexpr std::chrono::milliseconds FRAME(16);
        QTimer frame;
        frame.setSingleShot(true);
        frame.setTimerType(Qt::PreciseTimer);
        frame.start(FRAME);
        QCoreApplication::processEvents();
        while (!unseen && !released && !abandoned && frame.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::optional<PointerState> press; ///< Until it has been polled.
    PointerState newest;
    bool unseen = false;
    bool released = false;
    bool abandoned = false;
};

AreaWidget::AreaWidget(Window& owner, ViewKeys& keys) : hostWindow(owner), viewKeys(keys)
{
    if (const Area* area = hostWindow.GetArea())
        setMinimumSize(area->MinWidth(), area->MinHeight());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setCursor(Qt::CrossCursor);
    keys.Watch([this](Qt::KeyboardModifiers modifiers) {
        if (drag)
            drag->Update(WithKeys(drag->Newest(), modifiers));
    });
}

void AreaWidget::AbandonDrag()
{
    if (drag)
        drag->Abandon();
}

void AreaWidget::paintEvent(QPaintEvent* /*event*/)
{
    Area* const area = hostWindow.GetArea();
    if (!area)
        return;
    const Bitmap& frame = area->Frame();
    const QImage image(reinterpret_cast<const uchar*>(frame.Pixels().data()), frame.GetBw(), frame.GetBh(),
                       QImage::Format_RGB32);
    QPainter painter(this);
    // The sizes differ while a resize waits for the end of a drag.
    if (image.size() != size())
        painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, image);
}

void AreaWidget::resizeEvent(QResizeEvent* /*event*/)
{
    hostWindow.ResizeArea(width(), height());
}

PointerState AreaWidget::WithKeys(PointerState state, Qt::KeyboardModifiers modifiers) const
{
    state.shift = modifiers.testFlag(Qt::ShiftModifier);
    state.ctrl = modifiers.testFlag(Qt::ControlModifier);
    state.viewMove = state.middle || viewKeys.IsHeld(VIEW_MOVE_KEY);
    state.viewScale = state.right || viewKeys.IsHeld(VIEW_SCALE_KEY);
    return state;
}

PointerState AreaWidget::StateOf(const QMouseEvent& event) const
{
    // With the button that this event releases, so that its last position counts as held.
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    return WithKeys({.position = {sdk::ToInt(event.position().x()), sdk::ToInt(event.position().y())},
                     .left = buttons.testFlag(Qt::LeftButton),
                     .middle = buttons.testFlag(Qt::MiddleButton),
                     .right = buttons.testFlag(Qt::RightButton)},
                    event.modifiers());
}

void AreaWidget::mousePressEvent(QMouseEvent* event)
{
    if (drag || !DRAG_BUTTONS.testFlag(event->button()))
        return;
    // What was typed into a field has to count for this drag, even if its window is slow to lose the focus.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused != this)
        focused->clearFocus();
    drag = std::make_shared<Drag>(StateOf(*event));
    // The module's callback lasts as long as the drag, so it must not start inside Qt's handling of the
    // press.
    QTimer::singleShot(
        0, this, [this, started = drag] { hostWindow.DragInArea([started] { return started->Poll(); }); });
}

void AreaWidget::Follow(const QMouseEvent& event)
{
    const PointerState state = StateOf(event);
    // A move without buttons means that the release went elsewhere.
    if (state.left || state.middle || state.right)
        drag->Update(state);
    if (!event.buttons().testAnyFlags(DRAG_BUTTONS))
        std::exchange(drag, nullptr)->Release();
}

void AreaWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (drag)
        Follow(*event);
    else
        hostWindow.HoverOverArea(StateOf(*event).position);
}

void AreaWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (drag)
        Follow(*event);
}

void AreaWidget::leaveEvent(QEvent* /*event*/)
{
    if (!drag)
        hostWindow.HoverOverArea({-1, -1});
}

} // namespace host
