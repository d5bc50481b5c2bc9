#include "platform/grid/OleColor.h"
#include <QGuiApplication>
#include <QPalette>

namespace grid {

namespace {

constexpr uint32_t kSystemFlag = 0x80000000u;
constexpr uint32_t kLastSystemIndex = 0x18;

// The nearest palette role of each system colour index 0x00..0x18.
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr SystemRole kRoles[kLastSystemIndex + 1] = {
    {QPalette::Active, QPalette::Button},          // scroll bars
    {QPalette::Active, QPalette::Window},          // desktop
    {QPalette::Active, QPalette::Highlight},       // active title bar
    {QPalette::Inactive, QPalette::Highlight},     // inactive title bar
    {QPalette::Active, QPalette::Window},          // menu bar
    {QPalette::Active, QPalette::Base},            // window background
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // title bar text
    {QPalette::Active, QPalette::Window},          // active border
    {QPalette::Inactive, QPalette::Window},        // inactive border
    {QPalette::Active, QPalette::Dark},            // application workspace
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlight text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Mid},             // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Inactive, QPalette::WindowText},    // inactive caption text
    {QPalette::Active, QPalette::Light},           // 3D highlight
    {QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3D light
    {QPalette::Active, QPalette::ToolTipText},     // info text
    {QPalette::Active, QPalette::ToolTipBase},     // info background
};

} // namespace

bool isValidOleColor(uint32_t ole)
{
    if (ole & kSystemFlag)
        return (ole & ~kSystemFlag) <= kLastSystemIndex;
    return (ole & 0xFF000000u) == 0;
}

QColor colorFromOle(uint32_t ole)
{
    if (!isValidOleColor(ole))
        return {};
    if (ole & kSystemFlag) {
        const SystemRole& r = kRoles[ole & ~kSystemFlag];
        return QGuiApplication::palette().color(r.group, r.role);
    }
    return QColor(static_cast<int>(ole & 0xFF), static_cast<int>((ole >> 8) & 0xFF),
                  static_cast<int>((ole >> 16) & 0xFF));
}

uint32_t oleFromColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
           (static_cast<uint32_t>(rgb.blue()) << 16);
}

} // namespace grid
