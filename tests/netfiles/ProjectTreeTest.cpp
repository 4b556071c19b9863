// The project hierarchy: full names and inherited flags along parent
// chains (deep ones and cycles), the scheme and scale rules of visibility,
// project number texts and the list sorted by full name.
#include "SOURCE/netfiles/ProjectMap.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProjectTreeTest : public NetFilesFixture {
protected:
    CProjectMap& Map() { return mNetz->Data()->ProjectMap(); }

    CProjectRec* Add(uint16_t id, const char* title, uint16_t parent, uint32_t flags = PRJ_VISIBLE | PRJ_ACTIVE)
    {
        CProjectRec* rec = Map().Add(id, title);
        rec->mParentID = parent;
        rec->mFlags = flags;
        return rec;
    }
};

// A <- B <- C: the top title comes first, visibility and activity hold
// only when every ancestor has them, a lock of any ancestor counts.
TEST_F(ProjectTreeTest, FullNameAndInheritedFlags)
{
    Add(1, "A", 0, PRJ_ACTIVE | PRJ_LOCKED);
    Add(2, "B", 1, PRJ_VISIBLE | PRJ_ACTIVE | PRJ_SELLOCKED | PRJ_TRANSP);
    CProjectRec* c = Add(3, "C", 2, PRJ_VISIBLE | PRJ_DRAGLOCKED | PRJ_SPECIALCONS);
    Map().MakeFullName(*c);
    EXPECT_EQ(std::string(c->mFullName), "A\x15" "B\x15" "C");
    EXPECT_EQ(c->mDepth, 2);
    EXPECT_EQ(uint16_t(c->mEffFlags), PRJ_LOCKED | PRJ_DRAGLOCKED | PRJ_SELLOCKED | PRJ_SPECIALCONS)
        << "not visible (A is hidden), not active (C is not), every lock, own bits 5..15 only";
    EXPECT_EQ(Map().ParentStati(*c), 0xFFFF0000u | PRJ_VISIBLE | PRJ_LOCKED | PRJ_SELLOCKED)
        << "an ancestor is hidden, all are active; C's own bits do not count";
    EXPECT_EQ(Map().IsChildOf(*c, 1), 1);
    EXPECT_EQ(Map().IsChildOf(*c, 3), 0);
    Map().Erase(1);
    Map().MakeFullName(*c);
    EXPECT_EQ(std::string(c->mFullName), "B\x15" "C") << "a missing parent ends the walk";
    EXPECT_EQ(c->mDepth, 1);
}

// Twelve levels keep the 10 nearest ancestors; a cycle stops after 10
// steps; a full name longer than 254 characters is cut.
TEST_F(ProjectTreeTest, DeepChainsCyclesAndLongNames)
{
    for (uint16_t id = 1; id <= 12; ++id)
        Add(id, std::string(1, char('a' + id - 1)).c_str(), uint16_t(id - 1));
    CProjectRec* deepest = Map().FindID(12);
    Map().MakeFullName(*deepest);
    EXPECT_EQ(std::string(deepest->mFullName), "b\x15" "c\x15" "d\x15" "e\x15" "f\x15" "g\x15" "h\x15" "i\x15"
                                               "j\x15" "k\x15" "l");
    EXPECT_EQ(deepest->mDepth, 10);
    EXPECT_EQ(Map().IsChildOf(*deepest, 1), 0);
    EXPECT_EQ(Map().IsChildOf(*deepest, 2), 1);

    Map().Clear();
    Add(1, "X", 2);
    Add(2, "Y", 1, PRJ_ACTIVE);
    CProjectRec* x = Map().FindID(1);
    Map().MakeFullName(*x);
    EXPECT_EQ(x->mDepth, 10);
    EXPECT_EQ(x->mEffFlags & PRJ_VISIBLE, 0);
    EXPECT_EQ(Map().IsChildOf(*x, 7), 0);
    EXPECT_EQ(Map().ParentStati(*x) & PRJ_VISIBLE, PRJ_VISIBLE);

    Map().Clear();
    const std::string longTitle(200, 't');
    Add(1, longTitle.c_str(), 0);
    CProjectRec* child = Add(2, longTitle.c_str(), 1);
    Map().MakeFullName(*child);
    EXPECT_EQ(std::string(child->mFullName), (longTitle + "\x15" + longTitle).substr(0, 254));
}

// The scale range is half open (lower end hides, upper end shows) in either
// order; the hide bit of the shown display takes visibility away and gives
// it back when the display changes.
TEST_F(ProjectTreeTest, SchemeAndScaleRules)
{
    CProjectRec* autoShow = Add(1, "auto", 0, PRJ_VISIBLE | PRJ_AUTOSHOW);
    autoShow->mAutoScale1 = 5000;
    autoShow->mAutoScale2 = 1000;
    struct Case {
        int32_t M;
        bool visible;
    };
    for (const Case& c : {Case{1000, false}, Case{1001, true}, Case{5000, true}, Case{5001, false}}) {
        Map().UpdateStati(c.M, 0);
        EXPECT_EQ((autoShow->mFlags & PRJ_VISIBLE) != 0, c.visible) << c.M;
    }
    EXPECT_EQ(ProjectScaleNumber(2.5, 1, 1), 2500);
    EXPECT_EQ(ProjectScaleNumber(2.5, 0, 1), 2500000);
    EXPECT_EQ(ProjectScaleNumber(2.9999, 1, 2), 1499) << "truncated toward zero";

    Map().Clear();
    CProjectRec* scheme = Add(2, "schema", 0, PRJ_VISIBLE | PRJ_ACTIVE | PRJ_HIDESCHEME);
    EXPECT_EQ(Map().UpdateStati(1000, 1), 1);
    EXPECT_EQ(scheme->mFlags & (PRJ_VISIBLE | PRJ_SCALEHIDDEN), PRJ_SCALEHIDDEN);
    EXPECT_EQ(Map().UpdateStati(1000, 1), 0) << "nothing changes a second time";
    EXPECT_EQ(Map().UpdateStati(1000, 0), 1);
    EXPECT_EQ(scheme->mFlags & (PRJ_VISIBLE | PRJ_SCALEHIDDEN), PRJ_VISIBLE);
    scheme->mFlags = PRJ_ACTIVE | PRJ_HIDESCHEME;
    Map().UpdateStati(1000, 1);
    EXPECT_EQ(scheme->mFlags & PRJ_SCALEHIDDEN, 0u) << "a hidden project is not remembered as visible";

    Map().Clear();
    Add(3, "oben", 0);
    CProjectRec* sub = Add(4, "unten", 3);
    sub->mFlags |= PRJ_SCALEHIDDEN;
    EXPECT_EQ(Map().UpdateStati(1000, 0), 1);
    EXPECT_EQ(sub->mFlags & (PRJ_SCALEHIDDEN | PRJ_HASPARENT), PRJ_HASPARENT);
    EXPECT_EQ(Map().FindID(3)->mFlags & PRJ_HASCHILDREN, PRJ_HASCHILDREN);
    EXPECT_EQ(std::string(sub->mFullName), "oben\x15unten");
}

TEST_F(ProjectTreeTest, OrphansTitlesAndSortedList)
{
    Add(1, "b", 0);
    Add(2, "A", 0);
    Add(3, "a", 0);
    Add(4, "kind", 9);
    CProjectMap deleted;
    deleted.Add(9, "weg");
    Map().FindID(1)->mFlags |= PRJ_ORPHAN;
    Map().MarkOrphans(deleted);
    EXPECT_EQ(Map().CountFlag(PRJ_ORPHAN), 1);
    EXPECT_NE(Map().FindID(4)->mFlags & PRJ_ORPHAN, 0u);
    Map().Erase(4);

    CSortedProjects sorted;
    Map().GetSorted(sorted);
    ASSERT_EQ(sorted.size(), 2u);
    uint16_t firstA = 0;
    for (const auto& entry : Map().Projects())
        if (entry.first == 2 || entry.first == 3) {
            firstA = entry.first;
            break;
        }
    EXPECT_EQ((*sorted.begin())->mID, firstA) << "the first of A and a in iteration order";
    EXPECT_STREQ((*sorted.rbegin())->mTitle, "b");
    EXPECT_TRUE(CompareFullNames(Map().FindID(3), Map().FindID(1)));

    struct Case {
        const char* in;
        int result;
        const char* out;
    };
    Map().Add(17, "S\x81" "d"); // an OEM u-umlaut as stored
    for (const Case& c : {Case{"0", 1, ""}, Case{"65536", 1, ""}, Case{"18", 0, "18"}, Case{" 17 ", 1, "S\xFC" "d"},
                          Case{"1", 1, "b"}}) {
        char text[256];
        std::snprintf(text, sizeof text, "%s", c.in);
        EXPECT_EQ(ProjectIdToTitle(text), c.result) << c.in;
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

} // namespace
