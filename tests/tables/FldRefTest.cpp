// Field references: name limits, copies, resolving by type and by number,
// the three stored forms (their bytes checked with python's struct) and the
// translation of old field numbers.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/tables/CFldRef.h"
#include "tests/support/Oracle.h"
#include "tests/tables/FieldTypesFixture.h"

#include <string>
#include <utility>

namespace {

using zlxtest::FieldSpec;

class FldRefs : public zlxtest::FieldTypesFixture {
protected:
    void OpenNodeNetwork()
    {
        WriteMaster("FIELDDEF.INI", "$SECTION NODE\n"
                                    "KNAM,C,20,0,,\"Knotenname\",,0,,\n"
                                    "OLDONLY,N,8,2,,\"Nur in Definitionen\",,0,,\n");
        LoadFieldDefinitions(gElementMngr);
        // OLDONLY gets old number 7 through its definition only.
        GetDefaultFldDefs(1)[1].OldNo = 7;
        OpenNetwork({{{"XRECHTS", 'N', 12, 2}, {"KNAM", 'C', 20, 0}, {"GEOH", 'N', 8, 2}},
                     {{"ANFNAM", 'C', 20, 0}}});
    }

    std::string WriteRef(const CFldRef& ref, const char* version)
    {
        const auto path = mScratch / "ref.bin";
        CBinFile f;
        EXPECT_TRUE(f.Open(path, "wb"));
        CFldRef copy = ref;
        EXPECT_EQ(copy.ReadWrite(1, f, version), 0);
        EXPECT_EQ(0, f.Close());
        return zlxtest::ScratchDir::read(path);
    }

    CFldRef ReadRef(const std::string& bytes, const char* version, CFldRef start = CFldRef("PREVIOUS", 9))
    {
        const auto path = mScratch.write("in.bin", bytes);
        CBinFile f;
        EXPECT_TRUE(f.Open(path, "rb"));
        EXPECT_EQ(start.ReadWrite(0, f, version), 0);
        return start;
    }
};

TEST_F(FldRefs, NameLengthAndCopies)
{
    const std::string n30(30, 'A');
    const std::string n31(31, 'B');
    CFldRef ref("KNAM", 3);
    EXPECT_EQ(ref.Set(n30.c_str(), 4), 0);
    EXPECT_EQ(std::string(ref.Name()), n30);
    EXPECT_EQ(ref.Set(n31.c_str(), 5), -1);
    EXPECT_EQ(std::string(ref.Name()), n30);
    EXPECT_EQ(ref.FldNo(), 5); // the number is stored before the name is checked
    const int reports = Count(Trace(), "strlen(Name) < sizeof(mName) - 1");
    EXPECT_GT(reports, 0);

    // Assignment copies the bytes unchecked; copy construction validates.
    CFldRef raw;
    char bytes[32] = {};
    std::memset(bytes, 'C', 31);
    raw.Set("X", 1);
    std::memcpy(const_cast<char*>(raw.Name()), bytes, 32);
    CFldRef assigned;
    assigned = raw;
    EXPECT_EQ(std::string(assigned.Name()), std::string(31, 'C'));
    EXPECT_EQ(Count(Trace(), "strlen(Name) < sizeof(mName) - 1"), reports);
    CFldRef copied(raw);
    EXPECT_EQ(Count(Trace(), "strlen(Name) < sizeof(mName) - 1"), 2 * reports);
    EXPECT_STREQ(copied.Name(), "");

    EXPECT_TRUE(ref == ref.Name());
    EXPECT_FALSE(ref == "knam");
    CFldRef zero("KNAM", 0); // a literal 0 is the number, not a table
    EXPECT_EQ(zero.FldNo(), 0);
    EXPECT_STREQ(zero.Name(), "KNAM");
}

TEST_F(FldRefs, ResolvingByTypeAndByNumber)
{
    OpenNodeNetwork();
    CFldRef ref("GEOH", 17);
    EXPECT_EQ(ref.GetFldNo(1), 3);
    EXPECT_EQ(ref.GetFldNo(0), 0);
    EXPECT_EQ(ref.FldNo(), 0);
    EXPECT_EQ(ref.SetByNo(1, 2), 0);
    EXPECT_STREQ(ref.Name(), "KNAM");
    EXPECT_EQ(ref.FldNo(), 2);
    EXPECT_EQ(ref.SetByNo(1, 4), -1);
    EXPECT_STREQ(ref.Name(), "KNAM");
    EXPECT_EQ(ref.SetByNo(3, 1), -1); // type 3 has no table in this network
    EXPECT_NE(Trace().find("No > 0 && No <= theDB->FldCount()"), std::string::npos);
    EXPECT_NE(Trace().find("theDB = gNetzMngr->Obj(Typ)->DB()"), std::string::npos);

    // Managers by type name: exact comparison, message 2682 unless quiet.
    EXPECT_EQ(gNetzMngr->FindMngrByName("PIPE", 1), gNetzMngr->mObjects[2]);
    EXPECT_EQ(gNetzMngr->FindMngrByName("pipe", 1), nullptr);
    EXPECT_EQ(gNetzMngr->FindMngrByName("", 0), nullptr);
    EXPECT_EQ(Trace().find("Ein Objekttyp"), std::string::npos);
    EXPECT_EQ(gNetzMngr->FindMngrByName("pipe", 0), nullptr);
    EXPECT_NE(Trace().find("Ein Objekttyp \"pipe\" ist nicht bekannt."), std::string::npos);
}

TEST_F(FldRefs, StoredForms)
{
    CFldRef ref("KNAM", 0x1234);
    const std::string v46 = WriteRef(ref, "4.6");
    EXPECT_EQ(v46, std::string("\x34", 1));
    const std::string v51 = WriteRef(ref, "5.1");
    EXPECT_EQ(v51, std::string("KNAM") + std::string(28, '\0'));
    const std::string v52 = WriteRef(ref, "5.2");
    EXPECT_EQ(v52, std::string("+\x05\0\0\0KNAM\0", 10));

    // Reading: the oldest form gives the number and keeps the old name.
    CFldRef r = ReadRef(std::string("\x2a", 1), "4.6");
    EXPECT_STREQ(r.Name(), "PREVIOUS");
    EXPECT_EQ(r.FldNo(), 42);
    r = ReadRef(v51, "5.1");
    EXPECT_STREQ(r.Name(), "KNAM");
    EXPECT_EQ(r.FldNo(), 0);
    r = ReadRef(v52, "5.2");
    EXPECT_STREQ(r.Name(), "KNAM");
    EXPECT_EQ(r.FldNo(), 0);
    // A truncated record is an I/O failure.
    const auto path = mScratch.write("short.bin", std::string("+\x05\0\0\0KN", 7));
    CBinFile f;
    ASSERT_TRUE(f.Open(path, "rb"));
    CFldRef bad("OLD", 1);
    EXPECT_EQ(bad.ReadWrite(0, f, "5.2"), 1);

    // A stored name of 31 characters, in the fixed and in the string form,
    // is damage: the read fails with the file's message and the name stays.
    const std::string n31(31, 'B');
    const std::pair<const char*, std::string> longNames[] = {
        {"5.1", n31 + std::string(1, '\0')},
        {"5.2", std::string("+\x1f\0\0\0", 5) + n31},
    };
    for (const auto& [version, bytes] : longNames) {
        SCOPED_TRACE(version);
        const size_t mark = Trace().size();
        CBinFile in;
        ASSERT_TRUE(in.Open(mScratch.write("long.bin", bytes), "rb"));
        CFldRef kept("OLD", 1);
        EXPECT_EQ(kept.ReadWrite(0, in, version), 1);
        EXPECT_STREQ(kept.Name(), "OLD");
        const std::string trace = Trace().substr(mark);
        EXPECT_EQ(trace.find("strlen(Name)"), std::string::npos) << trace;
        EXPECT_NE(trace.find("Datensatz in CFldRef"), std::string::npos) << trace;
    }
}

TEST_F(FldRefs, StoredFormsAgreeWithPythonStruct)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string name(30, 'Z');
    CFldRef ref(name.c_str(), 7);
    const std::string v52 = WriteRef(ref, "5.2");
    const std::string v51 = WriteRef(ref, "5.1");
    const auto p52 = mScratch.write("v52.bin", v52);
    const auto p51 = mScratch.write("v51.bin", v51);
    const std::string script = "import struct,sys\n"
                               "b=open(sys.argv[1],'rb').read()\n"
                               "m,n=struct.unpack_from('<ci',b)\n"
                               "assert m==b'+' and len(b)==5+n\n"
                               "c=open(sys.argv[2],'rb').read()\n"
                               "(s,)=struct.unpack('<32s',c)\n"
                               "print(n, b[5:5+n].rstrip(b'\\0').decode(), s.rstrip(b'\\0').decode())\n";
    const auto py = mScratch.write("check.py", script);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, py.string(), p52.string(), p51.string()}, out), 0);
    EXPECT_EQ(out, "31 " + name + " " + name + "\n");
}

TEST_F(FldRefs, RemappingOldNumbers)
{
    OpenNodeNetwork();
    CFldRef ref("SOMETHING", 5);
    EXPECT_EQ(ref.RemapOldFldNo(Table(1), 1), 1);
    EXPECT_STREQ(ref.Name(), "KNAM");
    EXPECT_EQ(ref.FldNo(), 2);
    EXPECT_NE(Trace().find("Old Fld 1 became KNAM\n"), std::string::npos);

    // Known only to the type's definitions: named, but not found.
    EXPECT_EQ(ref.RemapOldFldNo("NODE", 7), 1);
    EXPECT_STREQ(ref.Name(), "OLDONLY");
    EXPECT_FALSE(ref.FldFound());
    EXPECT_NE(Trace().find("Old Fld 7 became OLDONLY and does not exist currrently\n"), std::string::npos);

    // Old numbers above 127 are compared unsigned and found.
    EXPECT_EQ(ref.RemapOldFldNo(Table(1), 200), 1);
    EXPECT_STREQ(ref.Name(), "GEOH");
    EXPECT_EQ(ref.FldNo(), 3);

    CFldRef none("KEEP", 3);
    EXPECT_EQ(none.RemapOldFldNo(Table(1), 201), 0);
    EXPECT_STREQ(none.Name(), "KEEP");
    EXPECT_EQ(none.FldNo(), 0);
    EXPECT_EQ(none.RemapOldFldNo(Table(1), 0), 0);
    EXPECT_EQ(none.RemapOldFldNo("NOSUCHTYPE", 1), 0);
    EXPECT_EQ(none.RemapOldFldNo(static_cast<CDbObj*>(nullptr), 1), -1);
}

} // namespace
