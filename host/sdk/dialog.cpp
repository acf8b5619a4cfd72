#include "host/sdk/dialog.h"

namespace sdk {

int GeDialog::Message(const BaseContainer& message, BaseContainer& /*result*/)
{
    switch (message.GetId()) {
    case MESSAGE_BUILD:
        return CreateLayout();
    case MESSAGE_INIT:
        return InitValues();
    case MESSAGE_COMMAND:
        return Command(message.GetLong(KEY_ID), message);
    case MESSAGE_CORE:
        return CoreMessage(message.GetLong(KEY_ID), message);
    case MESSAGE_ASK_CLOSE:
        return AskClose();
    case MESSAGE_DESTROY:
        DestroyWindow();
        return 1;
    default:
        return 0;
    }
}

void GeDialog::SetTitle(const String& title)
{
    if (window)
        window->SetTitle(title);
}

void GeDialog::Add(const GadgetRequest& request)
{
    if (window)
        window->Add(request);
}

// Rows follow from the columns and the number of gadgets.
void GeDialog::GroupBegin(int id, int flags, int columns, int /*rows*/, const String& title, int groupFlags)
{
    Add({.id = id, .flags = flags, .text = title, .columns = columns, .style = groupFlags});
}

void GeDialog::TabGroupBegin(int id, int flags, int tabType)
{
    Add({.kind = GadgetKind::TabGroup, .id = id, .flags = flags, .style = tabType});
}

void GeDialog::GroupBorderSpace(int left, int top, int right, int bottom)
{
    if (window)
        window->SetGroupMargins({left, top, right, bottom});
}

void GeDialog::GroupEnd()
{
    if (window)
        window->EndGroup();
}

void GeDialog::AddStaticText(int id, int flags, int width, int height, const String& text, int border)
{
    Add({GadgetKind::StaticText, id, flags, width, height, text, 0, border});
}

void GeDialog::AddButton(int id, int flags, int width, int height, const String& text)
{
    Add({GadgetKind::Button, id, flags, width, height, text});
}

void GeDialog::AddCheckbox(int id, int flags, int width, int height, const String& text)
{
    Add({GadgetKind::CheckBox, id, flags, width, height, text});
}

void GeDialog::AddEditNumberArrows(int id, int flags, int width, int height)
{
    Add({GadgetKind::NumberField, id, flags, width, height});
}

void GeDialog::AddEditSlider(int id, int flags, int width, int height)
{
    Add({GadgetKind::Slider, id, flags, width, height});
}

void GeDialog::AddComboBox(int id, int flags, int width, int height, int /*style*/)
{
    Add({GadgetKind::ComboBox, id, flags, width, height});
}

void GeDialog::AddChild(int comboId, int itemId, const String& label)
{
    if (window)
        window->AddItem(comboId, itemId, label);
}

void GeDialog::AddSeparatorH(int width, int flags)
{
    Add({GadgetKind::Separator, 0, flags, width});
}

CustomGui* GeDialog::AddCustomGui(int id, int type, const String& name, int flags, int minWidth,
                                  int minHeight, const BaseContainer& settings)
{
    const GadgetRequest request{
        .id = id, .flags = flags, .width = minWidth, .height = minHeight, .text = name};
    return window ? window->AddCustom(type, request, settings) : nullptr;
}

GadgetPtr GeDialog::AddUserArea(int id, int flags, int width, int height)
{
    Add({GadgetKind::UserArea, id, flags, width, height});
    return GadgetPtr(id);
}

// A window has one user area at most, and that always takes the focus.
void GeDialog::AttachUserArea(GeUserArea& area, GadgetPtr /*gadget*/, int /*flags*/)
{
    if (window)
        window->Attach(area);
}

void GeDialog::SetNumber(int id, double value, const NumberFormat& format)
{
    if (window)
        window->SetNumber(id, value, format);
}

void GeDialog::SetLong(int id, int value, int min, int max, int step)
{
    SetNumber(id, value, {Unit::Integer, double(min), double(max), double(step)});
}

void GeDialog::SetReal(int id, double value, double min, double max, double step)
{
    SetNumber(id, value, {Unit::Real, min, max, step});
}

void GeDialog::SetPercent(int id, double fraction, double min, double max, double step)
{
    SetNumber(id, fraction, {Unit::Percent, min, max, step});
}

void GeDialog::SetDegree(int id, double radians, double min, double max, double step)
{
    SetNumber(id, radians, {Unit::Degree, min, max, step});
}

void GeDialog::SetBool(int id, bool value)
{
    SetLong(id, value ? 1 : 0, 0, 1);
}

void GeDialog::SetString(int id, const String& text)
{
    if (window)
        window->SetText(id, text);
}

bool GeDialog::GetReal(int id, double& value) const
{
    const std::optional<double> number = window ? window->GetNumber(id) : std::nullopt;
    value = number.value_or(value);
    return number.has_value();
}

bool GeDialog::GetLong(int id, int& value) const
{
    double number = value;
    const bool found = GetReal(id, number);
    value = ToInt(number);
    return found;
}

bool GeDialog::GetBool(int id, int& value) const
{
    const bool found = GetLong(id, value);
    if (found)
        value = value != 0 ? 1 : 0;
    return found;
}

void GeDialog::Enable(int id, bool enabled)
{
    if (window)
        window->SetEnabled(id, enabled);
}

void GeDialog::HideElement(int id, bool hide)
{
    if (window)
        window->SetHidden(id, hide);
}

CustomGui* GeDialog::FindCustomGui(int id, int /*type*/)
{
    return window ? window->FindCustom(id) : nullptr;
}

bool GeDialog::SendMessage(GadgetPtr /*gadget*/, const BaseContainer& message)
{
    if (!window || message.GetId() != MESSAGE_SET_FOCUS)
        return false;
    window->TakeFocus();
    return true;
}

} // namespace sdk
