/*
 * Checks that a declared SQL type text maps to an ado type code by the words of its name, and that
 * an empty or unknown text gives adEmpty.
 */
#include "platform/ado/AdoConstants.h"
#include "platform/ado/DeclaredType.h"
#include <gtest/gtest.h>

namespace {

// Matching on name words: sizes, case and extra words do not hide the type.
TEST(DeclaredType, MatchesOnTheTypeNameWords)
{
    const struct {
        const char* declared;
        int32_t type;
    } cases[] = {
        {"VARCHAR(50)", ado::adVarWChar},    {"varchar ( 50 )", ado::adVarWChar}, {"DOUBLE PRECISION", ado::adDouble},
        {"DECIMAL(10,2)", ado::adNumeric},   {"Integer", ado::adInteger},         {"LongText", ado::adLongVarWChar},
        {"CHARACTER VARYING", ado::adVarWChar}, {"UNIQUEIDENTIFIER", ado::adGUID}, {"", ado::adEmpty},
        {"FOO", ado::adEmpty},               {"INTEGRAL", ado::adEmpty},          {"DATETIME", ado::adDate},
    };
    // "INTEGRAL" gives adEmpty while "Integer" gives adInteger, so a name that only starts like a
    // known one is not matched; the declared text is streamed on failure.
    for (const auto& c : cases)
        EXPECT_EQ(ado::dataTypeOfDeclaredType(QString::fromUtf8(c.declared)), c.type) << c.declared;
}

} // namespace
