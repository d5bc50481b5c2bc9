#pragma once
// OLE colours: 0x00BBGGRR for a plain colour, 0x800000nn for system colour nn.
#include <QColor>
#include <cstdint>

namespace grid {

// System colour indices (the nn of 0x800000nn).
enum SystemColor : uint32_t {
    sysScrollBars = 0x80000000, sysDesktop = 0x80000001, sysActiveTitleBar = 0x80000002,
    sysInactiveTitleBar = 0x80000003, sysMenuBar = 0x80000004, sysWindowBackground = 0x80000005,
    sysWindowFrame = 0x80000006, sysMenuText = 0x80000007, sysWindowText = 0x80000008,
    sysTitleBarText = 0x80000009, sysActiveBorder = 0x8000000A, sysInactiveBorder = 0x8000000B,
    sysApplicationWorkspace = 0x8000000C, sysHighlight = 0x8000000D, sysHighlightText = 0x8000000E,
    sysButtonFace = 0x8000000F, sysButtonShadow = 0x80000010, sysGrayText = 0x80000011,
    sysButtonText = 0x80000012, sysInactiveCaptionText = 0x80000013, sys3DHighlight = 0x80000014,
    sys3DDKShadow = 0x80000015, sys3DLight = 0x80000016, sysInfoText = 0x80000017,
    sysInfoBackground = 0x80000018,
};

// The colour an OLE colour names. System colours come from the application palette
// (the nearest role); an unknown system index or a malformed value gives an invalid QColor.
QColor colorFromOle(uint32_t ole);

// The plain OLE colour (0x00BBGGRR) of a colour; alpha is dropped.
uint32_t oleFromColor(const QColor& color);

// True for 0x00BBGGRR and for the known system colours.
bool isValidOleColor(uint32_t ole);

} // namespace grid
