// The column store of cell texts: texts stay whole through in-place rewrites, moves to the
// buffer's end, packing, row insertion and removal, and texts read from the store itself.
#include "platform/grid/TextColumns.h"

#include <gtest/gtest.h>

#include <QString>
#include <limits>
#include <vector>

namespace {

using grid::TextColumns;

// Every cell against a plain model kept beside the store.
void expectSame(const TextColumns& store, const std::vector<std::vector<QString>>& model)
{
    ASSERT_EQ(store.cols(), int32_t(model.size()));
    for (int32_t c = 0; c < store.cols(); ++c) {
        ASSERT_EQ(store.rows(), int32_t(model[size_t(c)].size()));
        for (int32_t r = 0; r < store.rows(); ++r) {
            EXPECT_EQ(store.text(r, c), model[size_t(c)][size_t(r)]) << "row " << r << " col " << c;
            EXPECT_EQ(store.column(c).at(r), store.text(r, c));
        }
    }
}

TEST(TextColumnsTest, RewritesShorterLongerAndEmptyTextsInEveryOrder)
{
    TextColumns store(4, 2);
    std::vector<std::vector<QString>> model(2, std::vector<QString>(4));
    const auto set = [&](int32_t r, int32_t c, const QString& text) {
        store.setText(r, c, text);
        model[size_t(c)][size_t(r)] = text;
    };
    set(0, 0, "alpha");
    set(1, 0, "be");
    set(0, 0, "al");          // shorter: written in place
    set(1, 0, "beta gamma");  // longer: written at the end
    set(2, 1, QString::fromUtf8("Zürich ✓"));
    set(3, 1, "");
    set(2, 1, QString());
    expectSame(store, model);
}

TEST(TextColumnsTest, ManyRewritesPackTheColumnAndKeepEveryText)
{
    TextColumns store(100, 1);
    std::vector<std::vector<QString>> model(1, std::vector<QString>(100));
    for (int round = 0; round < 200; ++round)
        for (int32_t r = 0; r < 100; ++r) {
            const QString text = QString("row %1 round %2 ").arg(r).arg(round).repeated(1 + (round + r) % 3);
            store.setText(r, 0, text);
            model[0][size_t(r)] = text;
        }
    expectSame(store, model);
}

TEST(TextColumnsTest, ATextReadFromTheStoreCanBeWrittenBackIntoIt)
{
    TextColumns store(3, 1);
    QString expected = "x";
    store.setText(0, 0, expected);
    for (int i = 0; i < 12; ++i) { // each copy is longer than its target and may move the buffer
        expected += expected;
        store.setText(1, 0, store.text(0, 0));
        store.setText(0, 0, expected.first(expected.size() / 2)); // in place: same length
        store.setText(2, 0, store.text(1, 0));
        store.setText(0, 0, expected);
    }
    EXPECT_EQ(store.text(0, 0), expected);
    EXPECT_EQ(store.text(1, 0), expected.first(expected.size() / 2));
    EXPECT_EQ(store.text(2, 0), store.text(1, 0));
    store.setText(2, 0, store.text(2, 0)); // the very same text onto itself
    store.setText(1, 0, store.text(2, 0).first(5)); // a part of another cell, in place
    EXPECT_EQ(store.text(1, 0), QString("xxxxx"));
    EXPECT_EQ(store.text(2, 0), expected.first(expected.size() / 2));
}

TEST(TextColumnsTest, RowsAndColumnsComeAndGoWithTheirTexts)
{
    TextColumns store(3, 2);
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 2; ++c)
            store.setText(r, c, QString("%1.%2").arg(r).arg(c));
    store.insertRows(1, 2);
    store.removeRow(0);
    store.resize(5, 3);
    std::vector<std::vector<QString>> model = {{"", "", "1.0", "2.0", ""}, {"", "", "1.1", "2.1", ""}, {"", "", "", "", ""}};
    expectSame(store, model);
    store.resize(2, 1); // drops rows and a column
    model = {{"", ""}};
    expectSame(store, model);
    store.setText(1, 0, u"after");
    EXPECT_EQ(store.text(1, 0), QString("after"));
}

TEST(TextColumnsTest, MoreCellsThanTheMachineHoldsAreRefusedAndChangeNothing)
{
    TextColumns store(2, 1000);
    store.setText(1, 999, u"kept");
    EXPECT_THROW(store.resize(std::numeric_limits<int32_t>::max(), 1000), std::bad_alloc);
    EXPECT_THROW(store.insertRows(1, std::numeric_limits<int32_t>::max() - 2), std::bad_alloc);
    EXPECT_EQ(store.rows(), 2);
    EXPECT_EQ(store.cols(), 1000);
    EXPECT_EQ(store.text(1, 999), QString("kept"));
}

} // namespace
