// The local-ID index of an object array: filing IDs, duplicates reported
// once with a message box and then to the log, removal only by the owning
// object, read-only networks, new IDs by letter suffix and by pattern, and
// the index's life with the array's block.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/edit/PasteState.h"
#include "SOURCE/objects/LocalIDIndex.h"

#include <cstring>

namespace zlxtest {
namespace {

class LocalIDIndexTest : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        mTypes->Get(kWithTable)->SetLocalIDFld(&mLocalFld, mPattern);
        // The index comes with a fresh block of a type with a local-ID field.
        Mngr(kWithTable).Allocate(std::make_unique<CTestObj>(&Mngr(kWithTable)));
    }
    void TearDown() override
    {
        mTypes->Get(kWithTable)->SetLocalIDFld(nullptr, nullptr);
        gPasting = 0;
        GraficObjFixture::TearDown();
    }
    // Objects with these local IDs in ZONE, filed as a network read files them.
    void MakeObjs(const std::vector<std::string>& ids)
    {
        std::vector<std::vector<std::string>> recs;
        for (const auto& id : ids)
            recs.push_back({"K", "", "", "", id, "", ""});
        MakeTableType(recs);
        for (int n = 1; n <= int(ids.size()); ++n)
            Mngr(kWithTable).AddObjLocalID(Obj(kWithTable, n));
    }
    static size_t Occurrences(const std::string& text, const std::string& part)
    {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    CFldRef mLocalFld{"ZONE"};
    char mPattern[32] = {};
};

TEST_F(LocalIDIndexTest, FindsByExactTextAndKeepsTheFirstOfTwins)
{
    MakeObjs({"L1", "L2", "", "l1"});
    CKyxObjArr& arr = Mngr(kWithTable);
    EXPECT_EQ(arr.FindLocalID("L1"), Obj(kWithTable, 1));
    EXPECT_EQ(arr.FindLocalID("l1"), Obj(kWithTable, 4)); // case counts
    EXPECT_EQ(arr.FindLocalID("L3"), nullptr);
    EXPECT_EQ(arr.LocalIDIndex()->Count(), 3u); // the blank ID is not filed

    // The same object again is silent; a second object is reported with a
    // message box once, then to the log only, unless warn asks for a box.
    const std::string box = "ist doppelt vergeben: \"L1\"";
    arr.AddLocalID("L1", 1, 0);
    EXPECT_EQ(Occurrences(Trace(), box), 0u);
    arr.AddLocalID("L1", 2, 0);
    EXPECT_EQ(Occurrences(Trace(), box), 1u);
    EXPECT_NE(Trace().find("Feld ZONE der Tabelle Knoten ist doppelt vergeben: \"L1\""), std::string::npos);
    EXPECT_NE(Trace().find("Objekt 1 und Objekt 2."), std::string::npos);
    arr.AddLocalID("L1", 3, 0);
    EXPECT_EQ(Occurrences(Trace(), box), 1u);
    arr.AddLocalID("L1", 3, 1);
    EXPECT_EQ(Occurrences(Trace(), box), 2u);
    EXPECT_EQ(arr.mLocalIDWarned, 1);
    EXPECT_EQ(arr.FindLocalID("L1"), Obj(kWithTable, 1));

    // While pasting, twins are not reported.
    gPasting = 1;
    arr.AddLocalID("L2", 3, 1);
    EXPECT_EQ(Occurrences(Trace(), "\"L2\""), 0u);

    // Only the owning object removes its entry.
    arr.RemoveLocalID("L1", 2);
    EXPECT_EQ(arr.FindLocalID("L1"), Obj(kWithTable, 1));
    arr.RemoveLocalID("L1", 1);
    EXPECT_EQ(arr.FindLocalID("L1"), nullptr);
}

TEST_F(LocalIDIndexTest, ReadOnlyNetworksKeepTheIndexEmpty)
{
    mNetz->mReadOnly = 1;
    MakeObjs({"L1", "L2"});
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("L1"), nullptr);
    EXPECT_TRUE(Mngr(kWithTable).LocalIDIndex()->Empty());
    mNetz->mReadOnly = 0;
}

TEST_F(LocalIDIndexTest, NewIDsTakeALetterSuffixThenThePattern)
{
    MakeObjs({"L1", "L1-A", "X-Z", "N005", "LONGID12", "M7"});
    CKyxObjArr& arr = Mngr(kWithTable);
    // With force: the current ID with the next free letter suffix, "-A"
    // first.
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 6), 1), 0);
    EXPECT_EQ(Text(6, "ZONE"), "M7-A");
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 1), 1), 0);
    EXPECT_EQ(Text(1, "ZONE"), "L1-B");
    EXPECT_EQ(arr.FindLocalID("L1-B"), Obj(kWithTable, 1));
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 3), 1), 0);
    EXPECT_EQ(Text(3, "ZONE"), "X-Z-A");

    // Without force and without pattern nothing needs doing; with force an
    // ID without room for a suffix fails without pattern.
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 5), 0), 0);
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 5), 1), -1);
    EXPECT_EQ(Text(5, "ZONE"), "LONGID12");

    // The pattern counts on past the IDs in use and keeps its place.
    std::strcpy(mPattern, "N004");
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 2), 0), 0);
    EXPECT_EQ(Text(2, "ZONE"), "N006");
    EXPECT_STREQ(mPattern, "N006");
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 5), 1), 0);
    EXPECT_EQ(Text(5, "ZONE"), "N007");

    // A pattern that outgrows the column is reported and changes nothing.
    std::strcpy(mPattern, "P9999999");
    EXPECT_EQ(arr.NewLocalID(Obj(kWithTable, 2), 0), -1);
    EXPECT_EQ(Text(2, "ZONE"), "N006");
    EXPECT_NE(Trace().find("Aus dem Muster \"P9999999\""), std::string::npos);
    EXPECT_NE(Trace().find("keine neue lokale ID"), std::string::npos);
}

TEST_F(LocalIDIndexTest, TheIndexLivesWithTheBlock)
{
    CKyxObjArr& arr = Mngr(kWithTable);
    MakeObjs({"A1", "A2", "A3"});
    char line[200];
    int64_t index = 0;
    arr.GetStatistics(line, sizeof line, nullptr, nullptr, &index);
    EXPECT_GT(index, 0);
    EXPECT_NE(std::string(line).find("|       3|Knoten\n"), std::string::npos);

    // A second block over an index is refused and changes nothing.
    EXPECT_EQ(arr.Allocate(1, 0), -1);
    EXPECT_NE(Trace().find("\"! mLocalIDAVL\""), std::string::npos);
    EXPECT_EQ(arr.Count(), 3);
    EXPECT_EQ(arr.FindLocalID("A3"), Obj(kWithTable, 3));

    arr.Free();
    EXPECT_EQ(arr.LocalIDIndex(), nullptr);
    EXPECT_EQ(arr.FindLocalID("A1"), nullptr);
    EXPECT_NE(Trace().find("\"mLocalIDAVL\""), std::string::npos);
    arr.GetStatistics(line, sizeof line, nullptr, nullptr, &index);
    EXPECT_EQ(index, 0);
    EXPECT_NE(std::string(line).find("|           0|       0|Knoten\n"), std::string::npos);
    EXPECT_EQ(arr.Allocate(1, 0), 0);
    ASSERT_NE(arr.LocalIDIndex(), nullptr);
    EXPECT_TRUE(arr.LocalIDIndex()->Empty());

    // A type without local-ID field has no index and says so when asked.
    EXPECT_EQ(Mngr(kNoTable).LocalIDIndex(), nullptr);
    Mngr(kNoTable).AddLocalID("A1", 1, 0);
    EXPECT_NE(Trace().find("\"mLocalIDAVL\" (1)"), std::string::npos);
}

} // namespace
} // namespace zlxtest
