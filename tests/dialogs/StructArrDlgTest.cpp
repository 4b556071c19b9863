// The structure-array list: its block in binary files across the file
// versions (record sizes, check record, records at the stored size, nested
// lists), the saved copy that Cancel returns to, and the editing buttons
// of its list dialog.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Records of 12 bytes: a name of 8 bytes and a 32-bit number.
struct Rec {
    char Name[8];
    int32_t No;
};
static_assert(sizeof(Rec) == 12);

class CTestList : public CStructArrDlg {
public:
    explicit CTestList(int Nested = 0, int Sorted = 0, int Checked = 0)
        : CStructArrDlg("Test", 8, 12, Nested, 0, Sorted, 0, 1, Checked)
    {
    }
    Rec& At(int No) { return *static_cast<Rec*>(Data(No)); }
    void Add(const char* Name, int32_t No)
    {
        Rec r{};
        std::snprintf(r.Name, sizeof r.Name, "%s", Name);
        r.No = No;
        AppendData(&r, 1);
    }
    const char* Name(int No) override { return At(No).Name; }
    // A new entry is named "neu"; a copy gets the number 0.
    int InitEntry(int No, const char*) override
    {
        std::snprintf(At(No).Name, 8, "neu");
        return 0;
    }
    int InitCopy(int No, int Clear) override
    {
        if (Clear)
            At(No).No = 0;
        return 0;
    }
    // Edit doubles the number.
    int EditEntry(int No) override
    {
        At(No).No *= 2;
        return 1;
    }
    // Nested lists of this test: one 16-bit value per entry, its number.
    int NestedRecSize() override { return 2; }
    int ReadWriteNested(int No, int Write, CBinFile& File, int32_t, int StoredRecSize) override
    {
        EXPECT_EQ(StoredRecSize, 2);
        int16_t v = int16_t(At(No).No);
        if (ReadWriteDataSwap(Write, &v, 2, 1, File, "nested", 1) != 1)
            return -1;
        return Write || v == At(No).No ? 0 : -1;
    }
};

class StructArrDlgTest : public zlxtest::TablesFixture {
protected:
    std::string Write(CStructArrDlg& List, int32_t Version)
    {
        const std::string path = (mScratch.path() / "list.bin").string();
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(List.ReadWrite(1, file, Version), 0);
        EXPECT_EQ(0, file.Close());
        return Bytes(path);
    }
    int Read(CStructArrDlg& List, const std::string& Data, int32_t Version)
    {
        const std::string path = (mScratch.path() / "list.bin").string();
        WriteBytes(path, Data);
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return List.ReadWrite(0, file, Version);
    }
    static std::string RecBytes(const char* Name, uint8_t No)
    {
        std::string b(8, '\0');
        std::memcpy(b.data(), Name, std::strlen(Name));
        return b + std::string(1, char(No)) + std::string(3, '\0');
    }
};

TEST_F(StructArrDlgTest, TheListBlockFollowsTheFileVersion)
{
    CTestList list;
    list.Add("A", 1);
    list.Add("B", 258);
    const std::string recs = RecBytes("A", 1) + std::string("B\0\0\0\0\0\0\0\x02\x01\0\0", 12);
    const std::string count("\x02\0", 2);
    // The check record: a tagged record of 4 bytes holding "DDR".
    const std::string ddr("+\x04\0\0\0DDR\0", 9);
    // From 5.0 the record size; a list without nested lists stores no
    // nested record size.
    const std::string sizes("\x0C\0", 2);
    struct Case {
        int32_t Version;
        std::string Expected;
    } cases[] = {{401, count + recs}, {402, ddr + count + recs}, {500, sizes + ddr + count + recs}};
    for (const Case& c : cases) {
        EXPECT_EQ(Write(list, c.Version), c.Expected) << c.Version;
        CTestList back;
        ASSERT_EQ(Read(back, c.Expected, c.Version), 0) << c.Version;
        ASSERT_EQ(back.Count(), 2);
        EXPECT_STREQ(back.At(1).Name, "B");
        EXPECT_EQ(back.At(1).No, 258);
    }
}

TEST_F(StructArrDlgTest, RecordsAreReadAtTheirStoredSize)
{
    const std::string head("+\x04\0\0\0DDR\0\x02\0", 11);
    // Stored records of 10 bytes: the last two bytes of the number are zero.
    CTestList shorter;
    const std::string recs("AAAAAAA\0\x05\x01" "BBBBBBB\0\x06\x02", 20);
    ASSERT_EQ(Read(shorter, std::string("\x0A\0", 2) + head + recs, 500), 0);
    ASSERT_EQ(shorter.Count(), 2);
    EXPECT_EQ(shorter.At(0).No, 0x105);
    EXPECT_EQ(shorter.At(1).No, 0x206);
    EXPECT_STREQ(shorter.At(1).Name, "BBBBBBB");
    // Stored records of 14 bytes: the two extra bytes are skipped.
    CTestList longer;
    const std::string longRecs = RecBytes("C", 7) + "xx" + RecBytes("D", 8) + "yy";
    ASSERT_EQ(Read(longer, std::string("\x0E\0", 2) + head + longRecs, 500), 0);
    ASSERT_EQ(longer.Count(), 2);
    EXPECT_STREQ(longer.At(1).Name, "D");
    EXPECT_EQ(longer.At(1).No, 8);
}

TEST_F(StructArrDlgTest, DamagedBlocksFail)
{
    const std::string rec = RecBytes("A", 1);
    const struct {
        const char* What;
        std::string Data;
        int32_t Version;
    } cases[] = {
        {"check record without its '+'", std::string("-\x04\0\0\0DDR\0\x01\0", 11) + rec, 402},
        {"more entries than the file holds", std::string("\x05\0", 2) + rec, 401},
        {"negative count", std::string("\xFF\xFF", 2), 401},
        {"record size 0", std::string("\0\0+\x04\0\0\0DDR\0\x01\0", 13) + rec, 500},
    };
    for (const auto& c : cases) {
        CTestList list;
        EXPECT_EQ(Read(list, c.Data, c.Version), -1) << c.What;
        EXPECT_EQ(list.Count(), 0) << c.What;
    }
}

TEST_F(StructArrDlgTest, NestedListsFollowTheRecordsAndStoreTheSizes)
{
    CTestList list(1);
    list.Add("A", 3);
    list.Add("B", 4);
    // Record sizes are stored before version 5.0 as well when lists are nested.
    const std::string bytes = Write(list, 401);
    EXPECT_EQ(bytes, std::string("\x0C\0\x02\0\x02\0", 6) + RecBytes("A", 3) + RecBytes("B", 4) +
                         std::string("\x03\0\x04\0", 4));
    CTestList back(1);
    ASSERT_EQ(Read(back, bytes, 401), 0);
    EXPECT_EQ(back.Count(), 2);

    // A list that cannot make nested lists refuses their blocks.
    CStructArrDlg plain("Plain", 8, 12, 1, 0, 0, 0, 1, 0);
    const Rec r{"A", 1};
    plain.AppendData(&r, 1);
    CBinFile file;
    ASSERT_TRUE(file.Open(mScratch.path() / "plain.bin", "wb"));
    EXPECT_EQ(plain.ReadWrite(1, file, 401), -1);
    EXPECT_NE(Trace().find("p = NewListEntry(\"\")"), std::string::npos) << Trace();
}

TEST_F(StructArrDlgTest, TheSavedCopyComesBackOnCancelOnly)
{
    CTestList list;
    list.Add("A", 1);
    EXPECT_EQ(list.RestoreData(), -1);
    ASSERT_EQ(list.MakeSaveData(), 0);
    list.Add("B", 2);
    list.At(0).No = 9;
    ASSERT_EQ(list.RestoreData(), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).No, 1);

    // Without an open dialog closing does nothing.
    list.Add("C", 3);
    EXPECT_EQ(list.CloseDlog(2, 0), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.HasSaveData());
}

TEST_F(StructArrDlgTest, SetParentTiesANestedListToItsEntry)
{
    CTestList owner;
    CTestList nested;
    EXPECT_EQ(nested.Parent(), nullptr);
    nested.SetParent(&owner, 3);
    EXPECT_EQ(nested.Parent(), &owner);
    EXPECT_EQ(nested.ParentEntry(), 3);
}

class StructArrDlgButtons : public StructArrDlgTest {
protected:
    void SetUp() override
    {
        StructArrDlgTest::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        xvt_app_destroy();
        StructArrDlgTest::TearDown();
    }
    static void Click(CStructArrDlg& List, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(List.GetWin(), &ev);
    }
    static std::string Lines(CStructArrDlg& List)
    {
        std::string s;
        char text[256];
        for (int i = 0; i < List.Count(); ++i)
            s += std::string(List.LineText(text, i)) + ";";
        return s;
    }
};

TEST_F(StructArrDlgButtons, NewEditDuplicateAndDeleteWorkOnTheSelection)
{
    CTestList list;
    list.Add("A", 5);
    list.OpenDlog(nullptr, 1);
    ASSERT_NE(list.GetWin(), NULL_WIN);

    Click(list, SADLG_NEW);
    EXPECT_EQ(Lines(list), "A;neu;");
    EXPECT_EQ(list.SelEntry(), 1);

    list.SelectLine(0);
    Click(list, SADLG_EDIT);
    EXPECT_EQ(list.At(0).No, 10);
    Click(list, SADLG_DUPLICATE);
    EXPECT_EQ(Lines(list), "A;neu;A;");
    EXPECT_EQ(list.At(2).No, 0);
    EXPECT_EQ(list.SelEntry(), 2);

    list.SelectLine(1);
    Click(list, SADLG_DELETE);
    EXPECT_EQ(Lines(list), "A;A;");
    EXPECT_EQ(list.SelEntry(), 1);
    EXPECT_EQ(list.mChanged, 1);
    // Up moves the selected entry before its predecessor; the selection
    // follows it.
    list.At(1).No = 7;
    Click(list, SADLG_UP);
    EXPECT_EQ(list.At(0).No, 7);
    EXPECT_EQ(list.SelEntry(), 0);

    // Without a selection nothing is edited.
    xvt_list_set_sel(list.ListCtl(), list.ListSelLine(), false);
    ASSERT_EQ(list.SelEntry(), -1);
    Click(list, SADLG_DELETE);
    Click(list, SADLG_DUPLICATE);
    EXPECT_EQ(list.Count(), 2);
    Click(list, SADLG_OK);
    EXPECT_EQ(list.GetWin(), NULL_WIN);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(StructArrDlgButtons, CancelReturnsToTheSavedCopy)
{
    CTestList list;
    list.Add("A", 5);
    list.OpenDlog(nullptr, 1);
    ASSERT_NE(list.GetWin(), NULL_WIN);
    list.MakeSaveData();
    Click(list, SADLG_NEW);
    list.SelectLine(0);
    Click(list, SADLG_DELETE);
    EXPECT_EQ(Lines(list), "neu;");
    Click(list, SADLG_CANCEL);
    EXPECT_EQ(Lines(list), "A;");
    EXPECT_FALSE(list.HasSaveData());
}

// A sorted list shows its lines by text ignoring case, equal texts in entry
// order, and the lines lead to their own entries; a sorted check list is
// refused.
TEST_F(StructArrDlgButtons, SortedListShowsLinesByText)
{
    CTestList list(0, 1);
    list.Add("beta", 1);
    list.Add("Alpha", 2);
    list.Add("BETA", 3);
    list.Add("alpha", 4);
    list.OpenDlog(nullptr, 1);
    ASSERT_NE(list.GetWin(), NULL_WIN);
    std::string shown;
    char text[256];
    for (int i = 0; i < xvt_list_count_all(list.ListCtl()); ++i)
        shown += std::string(xvt_list_get_elt(list.ListCtl(), i, text, sizeof text)) + ";";
    EXPECT_EQ(shown, "Alpha;alpha;beta;BETA;");
    const char* order[] = {"Alpha", "alpha", "beta", "BETA"};
    for (int line = 0; line < 4; ++line)
        EXPECT_STREQ(list.Name(list.EntryOfLine(line)), order[line]) << line;
    list.SelectLine(1);
    Click(list, SADLG_EDIT);
    EXPECT_EQ(list.At(3).No, 8) << "the selected line edits its own entry";
    Click(list, SADLG_OK);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();

    CTestList checked(0, 1, 1);
    checked.Add("b", 1);
    checked.OpenDlog(nullptr, 1);
    ASSERT_NE(checked.GetWin(), NULL_WIN);
    EXPECT_EQ(checked.FillList(), -1);
    EXPECT_NE(Trace().find("*** Internal Error: \"! mCheckedListBox\""), std::string::npos) << Trace();
    Click(checked, SADLG_OK);
}

} // namespace
