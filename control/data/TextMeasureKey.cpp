#include "control/data/TextMeasureKey.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Screen.h"
#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace HalvernGridCtl {

namespace {

constexpr char16_t kFirstAscii = 0x20, kLastAscii = 0x7E;

// TextWidth takes a line of printable ASCII characters as the sum of its characters' advances
// and of its adjacent pairs' adjustments (the pair's advance less its two characters'), in Qt's
// 1/64 pixels. Swapping digits cannot change that sum when every digit has 0's advance and each
// pair with a digit has the advance of the same pair with 0 in its place.
bool measureDigitsShareWidth(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const auto units = [](qreal pixels) { return std::lround(pixels * 64); };
    const auto pair = [&](char16_t first, char16_t second) {
        const QChar both[2] = {QChar(first), QChar(second)};
        return units(metrics.horizontalAdvance(QString(both, 2)));
    };
    const auto zero = units(metrics.horizontalAdvance(QChar(u'0')));
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (units(metrics.horizontalAdvance(QChar(digit))) != zero)
            return false;
    for (char16_t other = kFirstAscii; other <= kLastAscii; ++other) {
        const auto before = pair(u'0', other), after = pair(other, u'0');
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (pair(digit, other) != before || pair(other, digit) != after)
                return false;
    }
    return true;
}

} // namespace

TextMeasureKey::~TextMeasureKey()
{
    if (font_)
        font_->removeListener(listener_);
}

uint64_t TextMeasureKey::id(const automation::ComPtr<automation::Font>& font)
{
    follow(font);
    return id_;
}

bool TextMeasureKey::digitsShareWidth(const automation::ComPtr<automation::Font>& font)
{
    follow(font);
    if (!digitsShareWidth_)
        digitsShareWidth_ = measureDigitsShareWidth(font_->toQFont());
    return *digitsShareWidth_;
}

void TextMeasureKey::follow(const automation::ComPtr<automation::Font>& font)
{
    if (!font)
        runtime::raiseError(runtime::errObjectNotSet);
    if (font != font_) {
        if (font_)
            font_->removeListener(listener_);
        font_ = font;
        listener_ = font_->addListener([this] { renew(); });
        renew();
    } else if (runtime::twipsPerPixelX() != twipsPerPixel_) {
        renew();
    }
}

void TextMeasureKey::renew()
{
    ++id_;
    twipsPerPixel_ = runtime::twipsPerPixelX();
    digitsShareWidth_.reset();
}

} // namespace HalvernGridCtl
