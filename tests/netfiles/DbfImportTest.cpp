// The keyed import of a dBASE file into an open table, read back by
// python3-dbfread: the three modes for records whose key exists, keys
// matched without regard to case and blanks, a blank key matched on the
// second field, the second field kept unique by numbering, deleted
// records removed, and a declined or impossible import that changes
// nothing.
#include "SOURCE/elemdlg/DuplicateRecords.h"
#include "SOURCE/imex/DbfImport.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DbfImportTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const std::string script =
            "import dbf\n"
            "def make(path, rows, dele):\n"
            "    t = dbf.Table(path, 'NAME C(10); NR C(5); WERT N(8,2)', dbf_type='db3', codepage='cp1252')\n"
            "    t.open(dbf.READ_WRITE)\n"
            "    for r in rows:\n"
            "        t.append(r)\n"
            "    for i in dele:\n"
            "        dbf.delete(t[i])\n"
            "    t.close()\n"
            "make(r'" + (mDir / "made_target.dbf").string() + "', [('Alpha', '7', 1), ('beta', '12', 2), "
            "('Gamma', '3', 3)], [2])\n"
            "make(r'" + Source().string() + "', [(' ALPHA ', '99', 10), ('Delta', '7', 20), ('.', '12', 30)], [])\n";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    }

    void TearDown() override
    {
        xvt_app_destroy();
        gDbfImportMode = 0;
        NetFilesFixture::TearDown();
    }

    fs::path Source() const { return mDir / "SOURCE.DBF"; }

    // A fresh target, imported into in `mode`; the import's result.
    int Import(int mode, const char* source = nullptr)
    {
        fs::copy_file(mDir / "made_target.dbf", mDir / "TARGET.DBF", fs::copy_options::overwrite_existing);
        CDbObj target;
        EXPECT_EQ(target.Open((mDir / "TARGET.DBF").c_str(), 0), 0);
        gDbfImportMode = mode;
        const int r = DbfImportIntoTable(&target, 1, 2, source ? source : Source().c_str(), nullptr);
        target.Close();
        return r;
    }

    // The records as dbfread gives them, live ones with "R", deleted "D".
    std::string Records() const
    {
        const std::string all = zlxtest::ReadDbfWithDbfread(mDir / "TARGET.DBF");
        return all.substr(all.find("\nR ") + 1);
    }
};

TEST_F(DbfImportTest, ModesForExistingKeys)
{
    struct Case {
        int mode;
        std::string records;
    };
    const Case cases[] = {
        {0, "R Alpha|7|1.0\nR beta|12|2.0\nR Delta|8|20.0\n"},
        {1, "R Alpha|7|1.0\nR beta|12|2.0\nR ALPHA|99|10.0\nR Delta|100|20.0\nR .|101|30.0\n"},
        // Every matched field but the second is overwritten, the key too.
        {2, "R ALPHA|7|10.0\nR .|12|30.0\nR Delta|8|20.0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Import(c.mode), 1);
        EXPECT_EQ(Records(), c.records);
    }
}

TEST_F(DbfImportTest, DeclinedOrImpossibleImportChangesNothing)
{
    const std::string before = zlxtest::ReadDbfWithDbfread(mDir / "made_target.dbf");
    EXPECT_EQ(Import(1, (mDir / "MISSING.DBF").c_str()), 0);
    EXPECT_EQ(zlxtest::ReadDbfWithDbfread(mDir / "TARGET.DBF"), before);
    Interactive();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(Import(1), 0);
    EXPECT_EQ(zlxtest::ReadDbfWithDbfread(mDir / "TARGET.DBF"), before);
}

} // namespace
