/*
 * Keeps a list of the windows asked for and works out all their places anew when one is added or
 * when the real border turns out to differ from the one assumed. The arranging is done on frames,
 * which are the asked sizes grown by `border`. PlaceAll takes the border off again before it
 * resizes the windows.
 */
#include "host/desktop/placer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <numeric>
#include <utility>

namespace host {
namespace {

using Frames = std::vector<QRect>;

QRect BoundsOf(const Frames& frames)
{
    // An empty QRect adds nothing to a union, so it can start the sum.
    return std::accumulate(frames.begin(), frames.end(), QRect(), std::bit_or());
}

/// Each below the one before it, or each to its right.
Frames LinedUp(Frames frames, Qt::Orientation way, int gap)
{
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const QRect& last = frames[i - 1];
        frames[i].moveTopLeft(last.topLeft() + (way == Qt::Vertical ? QPoint(0, last.height() + gap)
                                                                    : QPoint(last.width() + gap, 0)));
    }
    return frames;
}

/// Moved together, by as little as it takes.
Frames PushedInto(const QRect& screen, Frames frames)
{
    const QRect bounds = BoundsOf(frames);
    // On a screen from 0 to 999, bounds from 900 to 1099 give max(-100, -900), a shift of -100. If
    // the bounds are larger than the screen, the left and top edges win.
    const QPoint shift(std::max(std::min(screen.right() - bounds.right(), 0), screen.left() - bounds.left()),
                       std::max(std::min(screen.bottom() - bounds.bottom(), 0), screen.top() - bounds.top()));
    for (QRect& frame : frames)
        frame.translate(shift);
    return frames;
}

Frames Arranged(Frames frames, const QRect& screen)
{
    constexpr int GAP = 8;
    if (screen.contains(BoundsOf(frames)))
        return frames;
    for (QRect& frame : frames)
        frame.setSize(frame.size().boundedTo(screen.size()));
    // A column is tried before a row, and both with the gap before either without it.
    for (const int gap : {GAP, 0})
        for (const Qt::Orientation way : {Qt::Vertical, Qt::Horizontal})
            if (Frames line = PushedInto(screen, LinedUp(frames, way, gap)); screen.contains(BoundsOf(line)))
                return line;
    // In opposite corners they cover each other least.
    for (QRect& frame : frames)
        frame.moveBottomRight(screen.bottomRight());
    // Only two or more frames get this far, since a single one, cut to the screen's size, fits in
    // the first line tried.
    frames.front().moveTopLeft(screen.topLeft());
    return frames;
}

} // namespace

void Placer::Show(QWidget& window, const QRect& asked)
{
    // Keeps the list sorted by the asked height, the order in which LinedUp stacks it. At equal
    // heights the earlier request stays first.
    const auto below = std::find_if(requests.begin(), requests.end(),
                                    [&](const Request& other) { return other.asked.y() > asked.y(); });
    requests.insert(below, {&window, asked});
    PlaceAll();
    window.show();
    // Comes after show, which creates the native window; until then windowHandle may be null.
    window.windowHandle()->installEventFilter(this);
}

bool Placer::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* const window = static_cast<QWindow*>(watched);
        event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        // exchange returns the border assumed so far, so the windows are placed again only if that
        // was wrong.
        if (std::exchange(border, window->frameMargins()) != window->frameMargins())
            PlaceAll();
    }
    return false;
}

void Placer::PlaceAll()
{
    Frames frames;
    for (const Request& request : requests)
        frames.emplace_back(request.asked.topLeft(), request.asked.size().grownBy(border));
    // The topmost request chooses the screen for all of them.
    const QScreen* const screen = QGuiApplication::screenAt(frames.front().topLeft());
    frames = Arranged(frames, (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        requests[i].window->resize(frames[i].size().shrunkBy(border));
        requests[i].window->move(frames[i].topLeft());
    }
}

} // namespace host
