// A file record kept as one text field of a table record: written and read
// back unchanged, and while a network is read an unreachable directory is
// traced, kept as text and then answered from the invalid-directory list.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Paths.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using zlxtest::BaseFixture;

// One record's text fields, by field number; number 0 does not resolve.
struct FakeTable {
    std::string fields[3];
    bool CheckFldRef(int ref) const { return ref > 0 && ref < 3; }
    void GetText(int ref, char* text, size_t size) const { std::snprintf(text, size, "%s", fields[ref].c_str()); }
    void PutText(int ref, const char* text) { fields[ref] = text; }
};

class FileSpecField : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        ClearInvalidDirList();
    }
    void TearDown() override
    {
        gApplState.ReadingNetz = 0;
        ClearInvalidDirList();
        BaseFixture::TearDown();
    }

    static FileSpec Spec(const std::string& dir, const char* name)
    {
        FileSpec spec;
        std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", dir.c_str());
        std::snprintf(spec.name, sizeof spec.name, "%s", name);
        return spec;
    }
};

TEST_F(FileSpecField, WrittenSpecReadsBackUnchanged)
{
    const std::string dir = (mScratch.path() / "Pl\xE4ne mit Leer").string();
    std::filesystem::create_directories(dir);
    const char* names[] = {"NETZ.ZLX", " blanks at both ends ", ("Stra\xDF" "e;\"quoted\".dxf")};
    for (int reading : {0, 1}) {
        for (const char* name : names) {
            FakeTable table;
            int ref = 1;
            FileSpec spec = Spec(dir, name);
            ASSERT_EQ(ReadWriteFileSpec(1, &table, ref, spec), 0);
            gApplState.ReadingNetz = reading;
            FileSpec back = Spec("/left/over", "left over");
            ASSERT_EQ(ReadWriteFileSpec(0, &table, ref, back), 0);
            gApplState.ReadingNetz = 0;
            EXPECT_STREQ(back.dirPath, dir.c_str()) << name;
            EXPECT_STREQ(back.name, name) << "[" << name << "]";
        }
    }
    EXPECT_EQ(TraceText().find("InvalidDirslist"), std::string::npos);
}

TEST_F(FileSpecField, UnreachableDirectoryWhileReadingANetwork)
{
    FakeTable table;
    table.fields[1] = "/no/such/share/plans/NETZ.DXF";
    table.fields[2] = "NOFOLDER.DXF";
    int ref = 1;
    int refNoDir = 2;
    FileSpec spec;

    // Not while a network is read: no look-up, no list entry.
    ASSERT_EQ(ReadWriteFileSpec(0, &table, ref, spec), 0);
    EXPECT_EQ(TraceText().find("InvalidDirslist"), std::string::npos);

    gApplState.ReadingNetz = 1;
    ASSERT_EQ(ReadWriteFileSpec(0, &table, ref, spec), 0);
    EXPECT_STREQ(spec.dirPath, "/no/such/share/plans");
    EXPECT_STREQ(spec.name, "NETZ.DXF");
    EXPECT_NE(TraceText().find("ReadWriteFileSpec: /no/such/share/plans is in InvalidDirslist\n"), std::string::npos)
        << TraceText();
    // The directory is now on the list: the next look-up answers from it
    // even when the directory has come into being meanwhile.
    std::filesystem::path out;
    EXPECT_EQ(IsInvalidDir("/no/such/share/plans", out), 1);

    ASSERT_EQ(ReadWriteFileSpec(0, &table, refNoDir, spec), 0);
    EXPECT_STREQ(spec.dirPath, "");
    EXPECT_STREQ(spec.name, "NOFOLDER.DXF");
    int unresolved = 0;
    ASSERT_EQ(ReadWriteFileSpec(0, &table, unresolved, spec), 0);
    EXPECT_STREQ(spec.name, "");
    const std::string trace = TraceText();
    EXPECT_EQ(trace.find("ReadWriteFileSpec:  is in InvalidDirslist"), std::string::npos) << trace;
}

} // namespace
