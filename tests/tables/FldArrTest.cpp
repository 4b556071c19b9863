// Field lists with column widths: hiding unresolved entries while a network
// is open, view indexes, changes, the stored forms of versions 4.x to 5.2
// (the 5.2 bytes checked with python's struct) and the replacement of the
// old project fields by the layer field.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "tests/support/Oracle.h"
#include "tests/tables/FieldTypesFixture.h"

#include <string>

namespace {

class FldArrs : public zlxtest::FieldTypesFixture {
protected:
    void SetUp() override
    {
        FieldTypesFixture::SetUp();
        OpenNetwork({{{"XRECHTS", 'N', 12, 2}, {"KNAM", 'C', 20, 0}, {"GEOH", 'N', 8, 2}, {"LAYER", 'N', 4, 0}}});
        mList.SetParentDB(Table(1));
    }

    // A list of XRECHTS, GONE (not in the table), KNAM, GEOH.
    void FillWithGap()
    {
        mList.Insert(1, -1);
        mList.Insert(0, -1, "GONE");
        mList.Insert(2, -1);
        mList.Insert(3, -1);
    }

    std::string Save(CFldArr& list, const char* version)
    {
        const auto path = mScratch / "list.bin";
        CBinFile f;
        EXPECT_TRUE(f.Open(path, "wb"));
        EXPECT_EQ(list.ReadWrite(1, f, version), 0);
        EXPECT_EQ(0, f.Close());
        return zlxtest::ScratchDir::read(path);
    }

    int Load(CFldArr& list, const std::string& bytes, const char* version)
    {
        const auto path = mScratch.write("in.bin", bytes);
        CBinFile f;
        EXPECT_TRUE(f.Open(path, "rb"));
        return list.ReadWrite(0, f, version);
    }

    std::string Names(const CFldArr& list)
    {
        std::string s;
        for (int i = 0; const CFldRef* r = list.RawEntry(i); ++i)
            s += std::string(i ? "," : "") + r->Name();
        return s;
    }

    CFldArr mList;
};

TEST_F(FldArrs, UnresolvedEntriesAreHiddenWhileANetworkIsOpen)
{
    FillWithGap();
    EXPECT_EQ(mList.Count(1), 4);
    EXPECT_EQ(mList.Count(), 3);
    EXPECT_EQ(mList.Get(1), 2);
    EXPECT_EQ(mList.Get(2), 3);
    EXPECT_EQ(mList.Get(3), 0);
    EXPECT_NE(Trace().find("*** ClmnNotFound Clmn 3 in"), std::string::npos);
    EXPECT_EQ(mList.Find(2), 3);
    EXPECT_EQ(mList.GetUnresolved(1)->Name(), std::string("GONE"));
    EXPECT_EQ(mList.GetUnresolved(0), nullptr);

    // Inserting at view index 2 goes in front of GEOH, behind the third raw entry.
    mList.Insert(4, 2);
    EXPECT_EQ(Names(mList), "XRECHTS,GONE,KNAM,LAYER,GEOH");

    gNetzMngr->mIsOpen = 0;
    EXPECT_EQ(mList.Count(), 5);
    gNetzMngr->mIsOpen = 1;

    // Saving keeps the hidden entry.
    CFldArr back;
    back.SetParentDB(Table(1));
    EXPECT_EQ(Load(back, Save(mList, "5.2"), "5.2"), 0);
    EXPECT_EQ(Names(back), "XRECHTS,GONE,KNAM,LAYER,GEOH");
    EXPECT_EQ(back.Count(), 4);
    EXPECT_EQ(back.Get(3), 3);

    EXPECT_EQ(mList.Insert(1, 6), -1);
    EXPECT_NE(Trace().find("Index == -1 || (Index >= 0 && Index <= Count())"), std::string::npos);
    mList.RemoveUnresolved();
    EXPECT_EQ(Names(mList), "XRECHTS,KNAM,LAYER,GEOH");
}

TEST_F(FldArrs, Changes)
{
    FillWithGap();
    EXPECT_EQ(mList.DeleteIndex(1, 0), 0); // view index 1 is KNAM
    EXPECT_EQ(Names(mList), "XRECHTS,GONE,GEOH");
    EXPECT_NE(Trace().find("CFldArr::DeleteIndex: Pos = 2, mRefCount = 4, mRefArr = "), std::string::npos);
    EXPECT_EQ(mList.DeleteIndex(7, 1), -1);
    EXPECT_EQ(mList.SwapEntries(0, 2), 0);
    EXPECT_EQ(Names(mList), "GEOH,GONE,XRECHTS");
    EXPECT_EQ(mList.SwapEntries(0, 3), -1);
    CFldRef knam("KNAM", Table(1));
    EXPECT_EQ(mList.AddRef(&knam), 2);
    EXPECT_EQ(mList.AddRef(&knam), 0);
    CFldRef missing("NONE", Table(1));
    EXPECT_EQ(mList.AddRef(&missing), -1);
    EXPECT_EQ(mList.MoveFld(2, 0), 2);
    EXPECT_EQ(Names(mList), "KNAM,GEOH,GONE,XRECHTS");
    EXPECT_EQ(mList.FillFromDB(), 0);
    EXPECT_EQ(Names(mList), "XRECHTS,KNAM,GEOH,LAYER");

    // One shared buffer: the second list's numbers overwrite the first's.
    CFldArr other;
    other.SetParentDB(Table(1));
    other.Insert(3, -1);
    const int16_t* a = mList.GetArrp();
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[4], 0);
    const int16_t* b = other.GetArrp();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[0], 3);
    EXPECT_EQ(a[1], 0);
}

TEST_F(FldArrs, Version52RoundTripAndBytes)
{
    mList.Insert(2, -1);
    mList.Insert(3, -1);
    mList.SetClmnWidth(2, 120);
    mList.SetLeadWidths(40, 55);
    const std::string bytes = Save(mList, "5.2");
    std::string want("+\x04\0\0\0DDR\0", 9);
    want += std::string("\x02\0", 2);
    want += std::string("+\x05\0\0\0KNAM\0", 10) + std::string("+\x05\0\0\0GEOH\0", 10);
    want += std::string("\x02\0", 2) + std::string("\0\0\0\0\x78\0", 6);
    want += std::string("\x28\0\0\0\x37\0", 6);
    EXPECT_EQ(bytes, want);

    CFldArr back;
    back.SetParentDB(Table(1));
    ASSERT_EQ(Load(back, bytes, "5.2"), 0);
    EXPECT_EQ(Names(back), "KNAM,GEOH");
    EXPECT_EQ(back.Get(1), 3);
    EXPECT_EQ(back.ClmnWidth(2), 120);
    EXPECT_EQ(back.LeadWidth1(), 40);
    EXPECT_EQ(back.LeadWidth2(), 55);

    // Without widths the highest index is -1 and no width follows.
    CFldArr none;
    const std::string plain = Save(none, "5.2");
    EXPECT_EQ(plain, std::string("+\x04\0\0\0DDR\0", 9) + std::string("\0\0\xff\xff\0\0\0\0\0\0", 10));

    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto p = mScratch.write("list52.bin", bytes);
    const std::string script = "import struct,sys\n"
                               "b=open(sys.argv[1],'rb').read()\n"
                               "o=9\n"
                               "(n,)=struct.unpack_from('<h',b,o); o+=2\n"
                               "names=[]\n"
                               "for i in range(n):\n"
                               "  m,l=struct.unpack_from('<ci',b,o); o+=5\n"
                               "  names.append(b[o:o+l].rstrip(b'\\0').decode()); o+=l\n"
                               "(hi,)=struct.unpack_from('<h',b,o); o+=2\n"
                               "w=struct.unpack_from('<%dh'%(hi+1),b,o); o+=2*(hi+1)\n"
                               "a,t,c=struct.unpack_from('<hhh',b,o); o+=6\n"
                               "assert o==len(b)\n"
                               "print(n,' '.join(names),hi,list(w),a,t,c)\n";
    const auto py = mScratch.write("check.py", script);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, py.string(), p.string()}, out), 0);
    EXPECT_EQ(out, "2 KNAM GEOH 2 [0, 0, 120] 40 0 55\n");
}

// A list is written back as it was read: stored zero widths keep their
// number, and asking for a width past the stored ones adds none.
TEST_F(FldArrs, WidthsAreWrittenBackAsRead)
{
    const std::string head = std::string("+\x04\0\0\0DDR\0", 9) + std::string("\0\0", 2);
    const std::string tail(6, '\0');
    const struct {
        const char* name;
        std::string widths;
    } cases[] = {
        {"none", std::string("\xFF\xFF", 2)},
        {"seventeen zero widths", std::string("\x10\0", 2) + std::string(34, '\0')},
        {"zeros around a width", std::string("\x02\0", 2) + std::string("\0\0\x78\0\0\0", 6)},
    };
    for (const auto& c : cases) {
        const std::string stored = head + c.widths + tail;
        CFldArr back;
        back.SetParentDB(Table(1));
        ASSERT_EQ(Load(back, stored, "5.2"), 0) << c.name;
        (void)back.ClmnWidth(40);
        EXPECT_EQ(Save(back, "5.2"), stored) << c.name;
    }
    CFldArr asked;
    (void)asked.ClmnWidth(16);
    EXPECT_EQ(Save(asked, "5.2"), head + std::string("\xFF\xFF", 2) + tail);
}

TEST_F(FldArrs, DamagedFieldCountsAreReportedAndReadNothing)
{
    // A negative count, or one the rest of the file cannot hold, is a
    // damaged record: the read fails with a message and the list stays empty.
    struct Case {
        const char* name;
        std::string count;
    } cases[] = {
        {"negative", std::string("\xFF\xFF", 2)},
        {"smallest", std::string("\x00\x80", 2)},
        {"more than the bytes", std::string("\x09\x00", 2)},
        {"largest", std::string("\xFF\x7F", 2)},
    };
    const std::string tag("+\x04\0\0\0DDR\0", 9);
    const std::string oneField = std::string("+\x05\0\0\0KNAM\0", 10);
    for (const Case& c : cases) {
        CFldArr back;
        back.SetParentDB(Table(1));
        EXPECT_NE(Load(back, tag + c.count + oneField + oneField, "5.2"), 0) << c.name;
        EXPECT_EQ(back.Count(), 0) << c.name;
    }
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Datensatz in FldArr"), std::string::npos) << trace;
}

TEST_F(FldArrs, OldVersionsReadThroughOldNumbers)
{
    WriteMaster("FIELDDEF.INI", "$SECTION NODE\nKNAM,C,20,0,,\"Name\",,0,,\n");
    LoadFieldDefinitions(gElementMngr);
    // Version 4.6: DDR, 129 old numbers (KNAM 1, unknown 9, XRECHTS 2, GEOH 200),
    // 129 widths, the first leading width, the second leading width.
    std::string bytes("+\x04\0\0\0DDR\0", 9);
    std::string numbers(129, '\0');
    numbers[0] = 1;
    numbers[1] = 9;
    numbers[2] = 2;
    numbers[3] = char(200);
    bytes += numbers;
    std::string widths(129 * 2, '\0');
    widths[2] = 33;
    bytes += widths + std::string("\x0c\0\x0d\0", 4);
    CFldArr list;
    list.SetParentDB(Table(1));
    ASSERT_EQ(Load(list, bytes, "4.6"), 0);
    EXPECT_EQ(Names(list), "KNAM,XRECHTS,GEOH");
    EXPECT_EQ(list.ClmnWidth(1), 33);
    EXPECT_EQ(list.LeadWidth1(), 12);
    EXPECT_EQ(list.LeadWidth2(), 13);
    EXPECT_NE(Trace().find("SIG:\n  2   1   3 \n"), std::string::npos);

    // Version 5.1: count and names as 32 raw bytes, then 4097 widths.
    std::string v51 = std::string("+\x04\0\0\0DDR\0", 9) + std::string("\x01\0", 2);
    v51 += std::string("GEOH") + std::string(28, '\0');
    v51 += std::string(4097 * 2, '\0') + std::string("\x05\0\x06\0\x07\0", 6);
    CFldArr list51;
    list51.SetParentDB(Table(1));
    ASSERT_EQ(Load(list51, v51, "5.1"), 0);
    EXPECT_EQ(Names(list51), "GEOH");
    EXPECT_EQ(list51.Get(0), 3);
    EXPECT_EQ(list51.LeadWidth2(), 7);
    // A cut file fails.
    CFldArr cut;
    EXPECT_EQ(Load(cut, v51.substr(0, 100), "5.1"), -1);
}

TEST_F(FldArrs, ProjectFieldsBecomeTheLayerField)
{
    CFldMap map(0);
    map.Resolve(Table(1));
    CFldArr list;
    list.SetParentDB(Table(1));
    list.Insert(1, -1);
    list.Insert(0, -1, "PROJEKT");
    list.Insert(2, -1);
    list.Insert(0, -1, "TYP");
    list.ReplaceProjectFlds(map);
    EXPECT_EQ(Names(list), "XRECHTS,LAYER,KNAM");
    EXPECT_EQ(list.RawEntry(1)->FldNo(), 4);

    CFldArr withLayer;
    withLayer.SetParentDB(Table(1));
    withLayer.Insert(0, -1, "TYP");
    withLayer.Insert(4, -1);
    withLayer.ReplaceProjectFlds(map);
    EXPECT_EQ(Names(withLayer), "TYP,LAYER");
}

} // namespace
