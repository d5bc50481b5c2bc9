#pragma once
// The number the automatic width rule keeps its widths under: it names the measure of the font
// the inner grid paints in, as the control's TextWidth takes it. Those widths follow from the
// font's description and the screen's resolution alone, so a number stands while the same font
// object stays unchanged on the same screen; another font, a change of the font or of the
// screen's twips per pixel makes a new one. Like the control's own measure, the key follows the
// last font given: going back to an earlier font numbers it anew.
#include "platform/automation/Font.h"
#include <cstdint>
#include <optional>

namespace HalvernGridCtl {

class TextMeasureKey {
public:
    TextMeasureKey() = default;
    ~TextMeasureKey();
    TextMeasureKey(const TextMeasureKey&) = delete;
    TextMeasureKey& operator=(const TextMeasureKey&) = delete;

    // The number of font's measure now. Object not set (91) for null.
    uint64_t id(const automation::ComPtr<automation::Font>& font);
    // True when in font's measure any digit can stand for any other in a line of printable
    // ASCII characters without changing its width. Found once per number, from about 2,000
    // character pairs. Object not set (91) for null.
    bool digitsShareWidth(const automation::ComPtr<automation::Font>& font);

private:
    void follow(const automation::ComPtr<automation::Font>& font);
    void renew();

    automation::ComPtr<automation::Font> font_;
    int listener_ = 0;
    double twipsPerPixel_ = 0;
    uint64_t id_ = 0;
    std::optional<bool> digitsShareWidth_; // at id_, once asked
};

} // namespace HalvernGridCtl
