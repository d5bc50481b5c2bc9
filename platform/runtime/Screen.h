#pragma once
// The screen service: twips per pixel and the application's mouse pointer.
#include <cstdint>

namespace runtime {

// 1440 / logical DPI of the primary screen (15 at 96 DPI); 15 when there is no screen.
double twipsPerPixelX();
double twipsPerPixelY();

// Twips to whole pixels (halves to even) and back, horizontally and vertically.
int pixelsFromTwipsX(double twips);
int pixelsFromTwipsY(double twips);
double twipsFromPixelsX(int pixels);
double twipsFromPixelsY(int pixels);

// Mouse pointer codes: 0 default, 11 hourglass. Setting one shows it over the whole application.
enum MousePointer : int16_t { mpDefault = 0, mpHourglass = 11 };
int16_t mousePointer();
void setMousePointer(int16_t pointer);

} // namespace runtime
