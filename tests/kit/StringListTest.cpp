// The kit's string lists: insertion by position, sorted insertion with and
// without duplicates and case, data per element.
#include "platform/kit/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(SLIST list)
{
    std::vector<std::string> out;
    for (int i = 0; i < xvt_slist_count(list); ++i)
        out.emplace_back(xvt_slist_get(list, i, nullptr));
    return out;
}

TEST(StringList, PositionsSortingAndData)
{
    SLIST list = xvt_slist_create();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(xvt_slist_add_at_elt(list, -1, "b", 2));
    EXPECT_TRUE(xvt_slist_add_at_elt(list, 0, "a", 1));
    EXPECT_TRUE(xvt_slist_add_at_elt(list, 99, "c", 3));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c"}));
    long data = 0;
    EXPECT_STREQ(xvt_slist_get(list, 2, &data), "c");
    EXPECT_EQ(data, 3);
    EXPECT_EQ(xvt_slist_get(list, 3, &data), nullptr);
    EXPECT_EQ(xvt_slist_get(list, -1, &data), nullptr);
    EXPECT_FALSE(xvt_slist_add_at_elt(list, 0, nullptr, 0));
    xvt_slist_destroy(list);

    SLIST sorted = xvt_slist_create();
    for (const char* t : {"STRECKE.DBF", "knoten.dbf", "Abnehmer.dbf", "KNOTEN.DBF"})
        xvt_slist_add_sorted(sorted, t, 0, true, false);
    EXPECT_EQ(Texts(sorted), (std::vector<std::string>{"Abnehmer.dbf", "knoten.dbf", "STRECKE.DBF"}));
    xvt_slist_destroy(sorted);

    SLIST bytes = xvt_slist_create();
    for (const char* t : {"b", "B", "a", "B"})
        xvt_slist_add_sorted(bytes, t, 0, false, true);
    EXPECT_EQ(Texts(bytes), (std::vector<std::string>{"B", "B", "a", "b"}));
    xvt_slist_destroy(bytes);
    xvt_slist_destroy(nullptr);
}

} // namespace
