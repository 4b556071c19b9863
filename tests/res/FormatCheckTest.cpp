// The conversions read from a format text, and the table of formats in use.
#include "res/Bundle.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(FormatConversions, KeepsLengthAndLetterOnly)
{
    const struct {
        const char* text;
        const char* conversions;
    } cases[] = {
        {"no conversions", ""},
        {"100%% sicher", ""},
        {"Datei %s, Zeile %d", "%s%d"},
        {"%-10s|%+08.3f|% d|%#x|%'d", "%s%f%d%x%d"},
        {"%ld %lg %lld %hhd %hd %zu %Lf %jd %td", "%ld%lg%lld%hhd%hd%zu%Lf%jd%td"},
        {"%c %p %e %E %G %a %X %o %i %u", "%c%p%e%E%G%a%X%o%i%u"},
        {"%*d %.*f %-*.*s", "%*d%*f%**s"},
        {"%%%s%%", "%s"},
        {"Ende %", "%?"},
        {"%y und %5", "%?y%?"},
        {"%I64d", "%?I"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(res::FormatConversions(c.text), c.conversions) << c.text;
}

TEST(FormatUses, TableIsSortedWithoutDuplicatesAndWellFormed)
{
    const auto uses = res::FormatUses();
    ASSERT_FALSE(uses.empty());
    for (size_t i = 1; i < uses.size(); ++i)
        EXPECT_LT(uses[i - 1].id, uses[i].id) << "entry " << i << " is out of order";
    for (const res::FormatUse& use : uses) {
        EXPECT_GT(use.id, 0);
        // Every expected text must be something FormatConversions can produce.
        EXPECT_EQ(res::FormatConversions(use.conversions), use.conversions) << "text " << use.id;
        EXPECT_EQ(std::string(use.conversions).find("%?"), std::string::npos) << "text " << use.id;
    }
}

} // namespace
