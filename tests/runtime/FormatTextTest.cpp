#include "QStringPrinter.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include <gtest/gtest.h>

using namespace runtime;

namespace {

const QString kIdMask = QStringLiteral("&&&&&&&(&)");

struct TextCase {
    const char* text;
    const char* pattern;
    const char* expected;
};

class FormatTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatTextTable, Formats)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(formatText(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << '"' << c.text << "\" with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormatTextTable, ::testing::Values(
    TextCase{"ABCDEFG", "&&&&&&&(&)", "ABCDEF(G)"},     // right to left: the first "&" stays empty
    TextCase{"ABCDEFGH", "&&&&&&&(&)", "ABCDEFG(H)"},
    TextCase{"", "&&&&&&&(&)", "()"},
    TextCase{"5551234", "(@@@) @@@-@@@@", "(   ) 555-1234"},
    TextCase{"AB", "@@@@", "  AB"},
    TextCase{"AB", "!@@@@", "AB  "},
    TextCase{"AB", "!&&&&", "AB"},
    TextCase{"ABCDE", "(@@@)", "(ABCDE)"},              // characters beyond the placeholders are kept
    TextCase{"ABCDE", "!(@@@)", "(ABCDE)"},
    TextCase{"abc", ">", "ABC"},
    TextCase{"Abc", "<@@@@", " abc"},
    TextCase{"ab", ">\"Code \"@@", "Code AB"},
    TextCase{"", "@@@;\"(none)\"", "(none)"},
    TextCase{"x", "@@@;\"(none)\"", "  x"},
    TextCase{"hello", "", "hello"},
    // Texts that read as dates or numbers, with date or number patterns.
    TextCase{"05/03/2021", "yyyy/MM/dd", "2021/03/05"},
    TextCase{"2021-03-05 10:30", "dd/MM/yyyy", "05/03/2021"},
    TextCase{"  1234.5 ", "#,##0.00", "1,234.50"},
    // Texts that do not read as the pattern wants come back unchanged.
    TextCase{"", "dd/MM/yyyy", ""},
    TextCase{"soon", "dd/MM/yyyy", "soon"},
    TextCase{"n/a", "0.00", "n/a"},
    // A number text is a date to every date pattern, named ones too; beyond the calendar it is no date.
    TextCase{"45000", "General Date", "15/03/2023"},
    TextCase{"45000.5", "General Date", "15/03/2023 12:00:00"},
    TextCase{"45000", "dd/mm/yyyy", "15/03/2023"},
    TextCase{"45000", "Short Date", "15/03/2023"},
    TextCase{"1700000000", "General Date", "1700000000"},
    TextCase{"1700000000", "yyyy/MM/dd", "1700000000"}));

TEST(FormatText, SpacesWithTheIdMaskLeaveOnlyTheLiterals)
{
    const QString formatted = formatText(QString(10, u' '), kIdMask);
    EXPECT_EQ(trim(formatted), "( )"); // the blank appearance of the mask
    EXPECT_EQ(QString(formatted).remove(u' '), "()");
    EXPECT_EQ(QString(formatText(QString(4, u' '), "@@@@")).remove(u' '), "");
}

// The preparation of a masked cell text, step by step as the control does it with the
// formatting service, so that the table below shows every formatting call it relies on.
QString stripMaskLiterals(const QString& cellText, const QString& editMask)
{
    QString work = cellText;
    const QString mask = trim(editMask);
    if (cellText.isEmpty() || mask.isEmpty())
        return work;
    const qsizetype lenText = cellText.size();
    const qsizetype lenMask = mask.size();
    const QString literals = QString(formatText(QString(lenMask, u' '), mask)).remove(u' ');
    if (literals.isEmpty())
        return work;
    for (QChar c : literals)
        work.remove(c);
    const qsizetype removed = lenText - work.size();
    if (trim(work).isEmpty())
        return work;
    if (lenText > lenMask)
        work = cellText.left(lenText - lenMask) + work;
    else if (lenText < lenMask && removed > 0)
        work = QString(lenMask - lenText, u' ') + work;
    else if (lenText < lenMask) {
        const qsizetype n = lenMask - formatText(cellText, mask).size();
        if (n > 0)
            work = QString(n, u' ') + work;
    }
    return work;
}

struct MaskCase {
    const char* cellText;
    const char* expected;
};

class IdMaskPreparation : public ::testing::TestWithParam<MaskCase> {};

TEST_P(IdMaskPreparation, MatchesTheWorkedExamples)
{
    EXPECT_EQ(stripMaskLiterals(QString::fromUtf8(GetParam().cellText), kIdMask), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, IdMaskPreparation, ::testing::Values(
    MaskCase{"ABCDEFG(H)", "ABCDEFGH"},
    MaskCase{"ABC(D)", "    ABCD"},
    MaskCase{"ABCDEFG", " ABCDEFG"},
    MaskCase{"ABCDEFGHIJ(K)", "ABCABCDEFGHIJK"},
    MaskCase{"()", ""},
    MaskCase{"", ""}));

TEST(FormatText, MaskWithoutLiteralsLeavesEveryTextUnchanged)
{
    for (const char* text : {"ABC", "(A)", "  x "})
        EXPECT_EQ(stripMaskLiterals(QString::fromUtf8(text), "&&&&"), QString::fromUtf8(text));
}

} // namespace
