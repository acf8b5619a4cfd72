// The state of a window's gadgets. It lives here once; a front end only shows it.
#pragma once

#include "host/core/ui/bitmap.h"
#include "host/core/ui/curve.h"
#include "host/sdk/dialog.h"

namespace host {

struct Gadget {
    struct Item {
        int id = 0;
        std::string label;
    };

    sdk::GadgetRequest request; ///< Its text is the present one.
    /// A number as the dialog sees it, a combo box's item id, a tab group's page id, or 0 or 1.
    double value = 0.0;
    sdk::NumberFormat format;
    /// Goes up whenever the dialog sets the value, so that a front end knows when to drop what is being
    /// typed.
    int revision = 0;
    bool enabled = true;
    bool hidden = false;
    bool isToggle = false;
    sdk::Margins margins;
    std::vector<Item> items;
    std::vector<Gadget*> children;
    std::unique_ptr<sdk::CustomGui> custom;

    /// Whether the user can change `value`.
    bool IsEditable() const;
    bool HasItem(double id) const;
    /// What the value is multiplied by to be shown: 100 for a percentage.
    double ShownPerValue() const;
    /// The value nearest to `wanted` that the user may enter.
    double Held(double wanted) const;
};

class BitmapButton final : public sdk::BitmapButtonCustomGui {
public:
    explicit BitmapButton(Gadget& owner) : gadget(owner) {}

    bool SetImage(const sdk::Filename& file, bool pressed) override;
    void SetToggleState(bool on) override { gadget.value = on ? 1.0 : 0.0; }

    /// The image for a state, or null. Without a pressed image the normal one serves for both.
    const Bitmap* Image(bool pressed) const;

private:
    Gadget& gadget;
    std::unique_ptr<Bitmap> normalImage;
    std::unique_ptr<Bitmap> pressedImage;
};

class CurveEditor final : public sdk::SplineCustomGui {
public:
    explicit CurveEditor(const sdk::BaseContainer& settings);

    /// The compact layout is the only one.
    void SetLayoutMode(int /*mode*/) override {}
    void SetSpline(const sdk::SplineData* other) override;
    Curve* GetSplineData() override { return &curve; }

    const bool horizontalGrid;
    const bool verticalGrid;

private:
    Curve curve;
};

} // namespace host
