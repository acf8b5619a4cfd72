#pragma once

#include "host/core/ui/bitmap.h"
#include "host/sdk/user_area.h"

#include <functional>
#include <optional>

namespace host {

struct Position {
    int x = 0;
    int y = 0;

    bool operator==(const Position&) const = default;
};

/// The mouse and the keys at one step of a drag.
struct PointerState {
    Position position; ///< In the area's pixels.
    bool left = false;
    bool middle = false;
    bool right = false;
    bool shift = false;
    bool ctrl = false;
    bool viewMove = false;
    bool viewScale = false;

    bool operator==(const PointerState&) const = default;
};

/// Gives the state for each step of a drag in turn; none when the drag cannot go on.
using PointerSource = std::function<std::optional<PointerState>()>;

/// A user area's pixels and input. Screen positions are measured from the area's own corner.
class Area final : public sdk::AreaSurface {
public:
    /// Binds the user area for as long as this object lives. `onDrawn` follows each drawing.
    Area(sdk::GeUserArea& attached, sdk::GeDialog& owner, std::function<void()> onDrawn);
    ~Area() override;

    /// Sends the three messages of an opening.
    void SetUp(int width, int height);
    void Resize(int width, int height);
    void Hover(Position position);
    /// Runs the user area's input callback, which polls `source`.
    void Drag(PointerSource source);

    int MinWidth() const { return minWidth; }
    int MinHeight() const { return minHeight; }

    sdk::GeDialog* Dialog() const override { return &dialog; }
    Bitmap& Frame() override { return frame; }
    void CopyToFrame(const sdk::BaseBitmap& bitmap, int x, int y, int sourceX, int sourceY, int width,
                     int height) override;
    void Redraw() override;
    bool Poll(int device, int channel, sdk::BaseContainer& state) override;
    bool IsHotkeyDown(int hotkey) const override;
    void ScreenToLocal(int* /*x*/, int* /*y*/) const override {}

private:
    sdk::BaseContainer Send(const sdk::BaseContainer& message);
    void SendWithSize(int messageId);

    sdk::GeUserArea& userArea;
    sdk::GeDialog& dialog;
    std::function<void()> drawn;
    Bitmap frame;
    int minWidth = 0;
    int minHeight = 0;

    PointerSource pointerSource;
    std::optional<PointerState> pointer;
    /// A step polls several times and ends with a redraw, so only that lets the pointer move on.
    bool stepIsOver = false;
};

} // namespace host
