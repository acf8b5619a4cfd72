/*
 * Decides which gadgets the user can change and which values they accept, and keeps the images of
 * bitmap buttons and the curve of a curve editor. Values are stored unscaled, while limits are
 * given in shown units.
 */
#include "host/core/ui/gadget.h"

#include <numbers>

namespace host {

using namespace sdk;

bool Gadget::IsEditable() const
{
    const GadgetKind kind = request.kind;
    return kind == GadgetKind::NumberField || kind == GadgetKind::Slider || kind == GadgetKind::CheckBox ||
           kind == GadgetKind::ComboBox || isToggle;
}

bool Gadget::HasItem(double id) const
{
    return std::any_of(items.begin(), items.end(), [id](const Item& item) { return item.id == id; });
}

double Gadget::ShownPerValue() const
{
    if (format.unit == Unit::Percent)
        return 100.0;
    return format.unit == Unit::Degree ? 180.0 / std::numbers::pi : 1.0;
}

double Gadget::Held(double wanted) const
{
    // Limits are divided back into stored units: a percentage with a maximum of 100 holds 1.5 down
    // to 1.0.
    if (format.min > -UNLIMITED_REAL)
        wanted = std::max(wanted, format.min / ShownPerValue());
    if (format.max < UNLIMITED_REAL)
        wanted = std::min(wanted, format.max / ShownPerValue());
    return format.unit == Unit::Integer ? std::round(wanted) : wanted;
}

bool BitmapButton::SetImage(const Filename& file, bool pressed)
{
    std::unique_ptr<Bitmap>& image = pressed ? pressedImage : normalImage;
    // A failed load also drops the image that was there before.
    image = LoadPng(file.GetString());
    return image != nullptr;
}

const Bitmap* BitmapButton::Image(bool pressed) const
{
    return pressed && pressedImage ? pressedImage.get() : normalImage.get();
}

CurveEditor::CurveEditor(const BaseContainer& settings)
    : horizontalGrid(settings.GetBool(CURVE_GRID_HORIZONTAL)),
      verticalGrid(settings.GetBool(CURVE_GRID_VERTICAL))
{
}

void CurveEditor::SetSpline(const SplineData* other)
{
    // The knots are copied, so later changes to the source do not reach the editor.
    curve.CopyFrom(static_cast<const Curve&>(*other));
}

} // namespace host
