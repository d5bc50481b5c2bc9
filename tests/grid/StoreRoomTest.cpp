// The room the cell store keeps for growing: a column filled row by row sizes its buffer
// from its first rows instead of doubling it again and again, and a store grown to more
// rows takes in the rows inserted after it without moving its vectors into fresh memory.
#include "platform/grid/CellStore.h"
#include "platform/grid/TextColumns.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using grid::CellStore;
using grid::TextColumns;

TEST(StoreRoomTest, AColumnFilledInRowOrderGrowsOnceAfterItsFirstRows)
{
    constexpr int32_t kRows = 100000;
    // Texts that lengthen with the row number, and texts of a few lengths in turn.
    const auto nameOf = [](int32_t r) { return QString("Staff Member %1").arg(r); };
    const auto branchOf = [](int32_t r) { return r % 3 ? QString("HK Branch") : QString("MainBranch"); };
    TextColumns store(kRows, 2);
    size_t capacity[2] = {0, 0}, used[2] = {0, 0};
    int growthsPastSample[2] = {0, 0};
    for (int32_t r = 0; r < kRows; ++r) {
        const QString texts[2] = {nameOf(r), branchOf(r)};
        for (int32_t c = 0; c < 2; ++c) {
            store.setText(r, c, texts[c]);
            used[c] += size_t(texts[c].size());
            if (store.charCapacity(c) != capacity[c]) {
                capacity[c] = store.charCapacity(c);
                growthsPastSample[c] += r >= 1023 ? 1 : 0;
            }
        }
    }
    for (int32_t c = 0; c < 2; ++c) {
        EXPECT_LE(growthsPastSample[c], 1) << "column " << c;
        EXPECT_LE(double(capacity[c]), 1.25 * double(used[c])) << "column " << c;
    }
    for (const int32_t r : {0, 1023, 1024, 54321, kRows - 1}) {
        EXPECT_EQ(store.text(r, 0), nameOf(r));
        EXPECT_EQ(store.text(r, 1), branchOf(r));
    }
}

TEST(StoreRoomTest, AColumnWrittenOutOfOrderStaysWholeAndSmall)
{
    constexpr int32_t kRows = 20000;
    TextColumns store(kRows, 1);
    size_t used = 0;
    // From the last row up, then every row a second time with a longer text.
    for (int32_t r = kRows - 1; r >= 0; --r) {
        store.setText(r, 0, QString::number(r));
        used += size_t(QString::number(r).size());
    }
    EXPECT_LE(double(store.charCapacity(0)), 2.0 * double(used));
    for (int32_t r = 0; r < kRows; ++r)
        store.setText(r, 0, QString("row %1").arg(r));
    for (const int32_t r : {0, 1, 9999, kRows - 1})
        EXPECT_EQ(store.text(r, 0), QString("row %1").arg(r));
}

// A filled grid's first insertion fits in the room its growth left, for the texts, the
// colours, the pictures' slots and the heights alike; the cells keep their rows.
TEST(StoreRoomTest, RowsInsertedAfterGrowingFitInTheRoomLeft)
{
    constexpr int32_t kRows = 100001, kCols = 11;
    CellStore store(2, kCols);
    store.resize(1, kCols);
    store.resize(kRows, kCols);
    for (int32_t r = 1; r < kRows; ++r) {
        store.setText(r, 1, QString::number(r));
        store.setBackColor(r, 1, kCols - 1, r % 2 ? 0xFFFFFFu : 0xC0FFC0u);
    }
    const size_t capacity = store.rowCapacity();
    EXPECT_GE(capacity, size_t(kRows) + size_t(kRows) / 4);
    store.insertRows(50000, 1000);
    EXPECT_EQ(store.rowCapacity(), capacity) << "the first insertion moved a vector";
    EXPECT_EQ(store.rows(), kRows + 1000);
    EXPECT_EQ(store.text(49999, 1), QString("49999"));
    EXPECT_EQ(store.text(50000, 1), QString());
    EXPECT_EQ(store.backColor(50999, 1), 0u);
    EXPECT_EQ(store.text(51000, 1), QString("50000"));
    EXPECT_EQ(store.backColor(51000, 1), 0xC0FFC0u);
    EXPECT_EQ(store.text(kRows + 999, 1), QString::number(kRows - 1));
}

} // namespace
