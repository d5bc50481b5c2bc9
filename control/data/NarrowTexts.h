#pragma once
// The texts of one column that a load measured and found too narrow to widen it, kept while
// the column's width stays what it was then: a column of a few repeating values (branches,
// grades) measures each value once instead of once per row. A column whose texts hardly
// repeat stops keeping them after a while, so that it does not pay for comparisons that
// never match.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace HalvernGridCtl {

class NarrowTexts {
public:
    // True when text was added at this same width: it cannot widen the column now either.
    bool contains(QStringView text, double width)
    {
        if (!keeping_ || width != width_)
            return false;
        for (int32_t i = 0; i < count_; ++i) {
            const QString& known = texts_[size_t(i)];
            if (known.size() == text.size() &&
                (text.isEmpty() ||
                 std::memcmp(known.constData(), text.data(), size_t(text.size()) * sizeof(QChar)) == 0)) {
                misses_ = 0;
                return true;
            }
        }
        if (++misses_ > kMissesBeforeGivingUp)
            keeping_ = false;
        return false;
    }

    // text was measured at this width and did not widen the column.
    void add(QStringView text, double width)
    {
        if (!keeping_)
            return;
        if (width != width_) {
            width_ = width;
            count_ = 0;
        }
        QString& slot = texts_[size_t(count_ < kSlots ? count_++ : next_++ % kSlots)];
        slot.resize(text.size());
        std::copy(text.begin(), text.end(), slot.begin());
    }

private:
    static constexpr int32_t kSlots = 8;
    static constexpr int32_t kMissesBeforeGivingUp = 256;
    std::array<QString, kSlots> texts_;
    int32_t count_ = 0;
    uint32_t next_ = 0;
    int32_t misses_ = 0; // misses since the last match
    double width_ = -1;
    bool keeping_ = true;
};

} // namespace HalvernGridCtl
