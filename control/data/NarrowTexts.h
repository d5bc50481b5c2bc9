#pragma once
// The texts of one column that the automatic width rule measured and found too narrow to
// widen it, kept while the column's width and the measure stay what they were then: a column
// of a few repeating values (branches, grades) measures each value once instead of once per
// row. Where the measure's digits share one width, a text of printable ASCII characters that
// differs from a kept one only in its digits (a date, an id, "Staff Member 1234") has that
// one's width too, so a column of numbered texts measures each shape once. A column whose
// texts match none of those kept stops comparing for a while, so that it does not pay for
// comparisons that never match.
#include "control/data/TextMeasureKey.h"
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace HalvernGridCtl {

class NarrowTexts {
public:
    // What a kept text was measured against.
    struct Scale {
        double width = -1;    // the column's width, twips
        uint64_t measure = 0; // the text measure's id
        bool operator==(const Scale&) const = default;
    };

    // True when a kept text measured at this same scale has text's width: text cannot widen
    // the column now either. digitsShareWidth() tells whether digits are interchangeable in
    // the measure; it is asked only when a kept text differs from text in its digits alone.
    template <class DigitsShareWidth>
    bool contains(QStringView text, const Scale& scale, DigitsShareWidth&& digitsShareWidth)
    {
        if (scale != scale_ || resting_ > 0) {
            resting_ -= resting_ > 0;
            return false;
        }
        // The text that matched last is tried first: a column's texts tend to come in runs.
        for (int32_t n = 0, i = lastMatch_; n < count_; ++n, i = i + 1 == count_ ? 0 : i + 1) {
            const QString& known = texts_[size_t(i)];
            if (known.size() == text.size() && matches(known, text, digitsShareWidth)) {
                misses_ = 0;
                lastMatch_ = i;
                return true;
            }
        }
        if (++misses_ > kMissesBeforeResting) {
            misses_ = 0;
            resting_ = kRestingLookups;
        }
        return false;
    }

    // text was measured at scale and did not widen the column.
    void add(QStringView text, const Scale& scale)
    {
        if (scale == scale_ && resting_ > 0)
            return;
        if (scale != scale_) {
            scale_ = scale;
            count_ = 0;
            lastMatch_ = 0;
            digitsShareWidth_.reset();
        }
        QString& slot = texts_[size_t(count_ < kSlots ? count_++ : next_++ % kSlots)];
        slot.resize(text.size());
        std::copy(text.begin(), text.end(), slot.begin());
    }

private:
    static constexpr int32_t kSlots = 8;
    static constexpr int32_t kMissesBeforeResting = 256;
    static constexpr int32_t kRestingLookups = 4096;

    // Eight characters side by side, and what comparing them gives: all ones where it holds.
    // The constants beside them are plain integers and chars: clang 14 crashes on a char16_t.
    using Lanes = uint16_t __attribute__((vector_size(16)));
    using LaneMask = int16_t __attribute__((vector_size(16)));

    // Nonzero in the lanes where the texts are not alike. The subtractions wrap in 16 bits, so
    // a character below a range counts as above it.
    static LaneMask unlikeIn(Lanes x, Lanes y)
    {
        const LaneMask notPrintable = Lanes(x - 0x20) > 0x5E;
        const LaneMask notDigits = (Lanes(x - '0') > 9) | (Lanes(y - '0') > 9);
        return notPrintable | ((x != y) & notDigits);
    }

    // Both texts of the same length and printable ASCII, equal but where both have a digit.
    // Eight characters at a time, as a column's texts are compared on every write: a text of
    // eight or more ends with the eight characters before its end (comparing some twice), a
    // shorter one is filled up with spaces, which are alike.
    static bool alikeButForDigits(QStringView a, QStringView b)
    {
        const auto block = [&](qsizetype at, qsizetype count) {
            Lanes x = Lanes{} + ' ', y = x;
            std::memcpy(&x, a.utf16() + at, size_t(count) * sizeof(char16_t));
            std::memcpy(&y, b.utf16() + at, size_t(count) * sizeof(char16_t));
            return unlikeIn(x, y);
        };
        const qsizetype size = a.size();
        if (size == 0)
            return true;
        LaneMask unlike = size < 8 ? block(0, size) : block(size - 8, 8);
        for (qsizetype at = 0; at + 8 < size; at += 8)
            unlike |= block(at, 8);
        uint64_t halves[2];
        std::memcpy(halves, &unlike, sizeof halves);
        return (halves[0] | halves[1]) == 0;
    }

    // known has text's length. Once the measure is known to let digits stand for each other,
    // one pass compares them that way; before that, only texts equal but for their digits ask it.
    template <class DigitsShareWidth>
    bool matches(const QString& known, QStringView text, DigitsShareWidth& digitsShareWidth)
    {
        const auto same = [&] {
            return text.isEmpty() ||
                   std::memcmp(known.constData(), text.data(), size_t(text.size()) * sizeof(QChar)) == 0;
        };
        if (digitsShareWidth_.value_or(false))
            return alikeButForDigits(known, text) || same();
        return same() || (alikeButForDigits(known, text) && digitsAlike(digitsShareWidth));
    }

    template <class DigitsShareWidth>
    bool digitsAlike(DigitsShareWidth& ask)
    {
        if (!digitsShareWidth_)
            digitsShareWidth_ = bool(ask());
        return *digitsShareWidth_;
    }

    std::array<QString, kSlots> texts_;
    int32_t count_ = 0;
    int32_t lastMatch_ = 0;
    uint32_t next_ = 0;
    int32_t misses_ = 0;  // lookups since the last match
    int32_t resting_ = 0; // lookups left before comparing again
    Scale scale_;
    std::optional<bool> digitsShareWidth_; // at scale_, once asked
};

// What the automatic width rule keeps between writes: the key of the measure its widths are
// taken in and, by grid column, the texts found too narrow to widen the column.
struct NarrowTextCache {
    TextMeasureKey measure;
    std::vector<NarrowTexts> columns; // grown as the rule needs them
};

} // namespace HalvernGridCtl
