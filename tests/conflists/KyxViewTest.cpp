// The saved views: their records in the graphic file (checked with
// python3's struct module), going to a view, the list dialog on a network
// open for writing and on a read-only one, and the pop-up menu with the
// listed scales.
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/KyxViewMenu.h"
#include "SOURCE/conflists/KyxViewRecord.h"
#include "SOURCE/conflists/RecordFields.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzGrafFileSections.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/views/Zoom.h"
#include "tests/dialogs/DlogTestKit.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using dlgtest::Press;

class KyxViewTest : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        DlogFixture::SetUp();
        mSaved = gKyxView;
        gKyxView = &mViews;
    }
    void TearDown() override
    {
        gKyxView = mSaved;
        DlogFixture::TearDown();
    }

    // A view named name with corners and, when dir is given, a stored
    // configuration.
    void AddView(const char* name, float x1, float y1, float x2, float y2, const char* dir = nullptr)
    {
        ASSERT_EQ(mViews.AppendData(nullptr, 1), 0);
        void* rec = mViews.Data(mViews.Count() - 1);
        recfld::Set<float>(rec, kyxview::X1, x1);
        recfld::Set<float>(rec, kyxview::Y1, y1);
        recfld::Set<float>(rec, kyxview::X2, x2);
        recfld::Set<float>(rec, kyxview::Y2, y2);
        recfld::SetText(rec, kyxview::Name, kyxview::NameSize, name);
        if (dir) {
            FileSpec spec;
            std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", dir);
            std::snprintf(spec.name, sizeof spec.name, "%s", "STRASSE.KNF");
            std::snprintf(spec.type, sizeof spec.type, "%s", "KNF");
            SetKyxViewKonfig(rec, spec);
            recfld::Set<int16_t>(rec, kyxview::HasKonfig, 1);
        }
    }

    std::string Write(int32_t version, const std::filesystem::path& path)
    {
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            EXPECT_EQ(mViews.ReadWriteCount(1, file, version), 0);
            EXPECT_EQ(mViews.ReadWriteArr(1, file, version, -1), 0);
            EXPECT_EQ(file.Close(), 0);
        }
        return zlxtest::ScratchDir::read(path);
    }

    CKyxView mViews;
    CKyxView* mSaved = nullptr;
};

constexpr const char* kViewsOracle = R"PY(
import struct, sys
b = open(sys.argv[1], 'rb').read()
long_form = sys.argv[2] == 'long'
p = 0
if long_form:
    assert b[0:9] == b'+\x04\x00\x00\x00DDR\x00'; p = 9
n, = struct.unpack_from('<h', b, p); p += 2
for i in range(n):
    x1, y1, x2, y2, flag = struct.unpack_from('<ffffh', b, p); p += 18
    name = b[p:p+32].split(b'\0')[0].decode('cp1252'); p += 32
    if long_form:
        texts = []
        for k in range(5):
            assert b[p:p+1] == b'+'
            ln, = struct.unpack_from('<I', b, p + 1); p += 5
            texts.append(b[p:p+ln].split(b'\0')[0].decode('cp1252')); p += ln
        tag, fname, ftype, creator, fdir = texts
    else:
        rec = b[p:p+138]; p += 138
        fdir = rec[0:68].split(b'\0')[0].decode(); ftype = rec[68:74].split(b'\0')[0].decode()
        fname = rec[74:138].split(b'\0')[0].decode(); tag = '-'
    print(i, x1, y1, x2, y2, flag, name, tag, fname, ftype, fdir)
print('end', p == len(b))
)PY";

// Each view: four float32 corners, the int16 flag and the 32-byte name,
// then the configuration's file specification, long from 2.4 on and short
// before; what is written reads back the same.
TEST_F(KyxViewTest, RecordsInBothFormsOfTheGraphicFile)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    AddView("Innenstadt \xD6st", 1000.5f, -2000.25f, 3000.0f, 4000.125f, "/proj/konf");
    AddView("Hafen", 0.0f, 1e7f, -5.5f, 7.0f);
    const struct {
        int32_t version;
        const char* form;
        const char* tag;
    } forms[] = {{403, "long", "WIN"}, {203, "short", "-"}};
    for (const auto& f : forms) {
        const auto path = mScratch.path() / ("views" + std::to_string(f.version));
        const std::string bytes = Write(f.version, path);
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kViewsOracle, path.string(), f.form}, out), 0);
        const std::string tag = f.tag;
        EXPECT_EQ(out, "0 1000.5 -2000.25 3000.0 4000.125 1 Innenstadt \xC3\x96st " + tag +
                           " STRASSE.KNF KNF /proj/konf\n1 0.0 10000000.0 -5.5 7.0 0 Hafen " + tag + "   \nend True\n")
            << f.version;

        CKyxView back;
        {
            CBinFile file;
            ASSERT_TRUE(file.Open(path, "rb"));
            ASSERT_EQ(back.ReadWriteCount(0, file, f.version), 0);
            ASSERT_EQ(back.ReadWriteArr(0, file, f.version, -1), 0);
        }
        ASSERT_EQ(back.Count(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(0, std::memcmp(back.Data(i), mViews.Data(i), kyxview::Spec)) << i;
        EXPECT_EQ(KyxViewKonfigPath(back.Data(0)), std::filesystem::path("/proj/konf/STRASSE.KNF"));
    }
}

// A stored Windows directory comes back with slashes; a file older than
// 1.4 has no views.
TEST_F(KyxViewTest, StoredPathsAndOldFiles)
{
    AddView("Alt", 0, 0, 1, 1);
    void* rec = mViews.Data(0);
    FileSpec spec;
    std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", "C:\\PROJEKT\\KONF");
    std::snprintf(spec.name, sizeof spec.name, "%s", "A.KNF");
    SetKyxViewKonfig(rec, spec);
    EXPECT_EQ(KyxViewKonfigPath(rec).generic_string().find('\\'), std::string::npos) << KyxViewKonfigPath(rec);

    CNetzManager netz;
    const auto path = mScratch.write("old.bin", std::string(16, '\0'));
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    GrafFileIO io{netz, file, 0, 103, true};
    ASSERT_EQ(ReadWriteGrafViews(io, 1), 0);
    ASSERT_EQ(ReadWriteGrafViews(io, 2), 0);
    EXPECT_EQ(mViews.Count(), 0);
    EXPECT_EQ(file.Tell(), 0) << "nothing of the file is read";
}

// Going to a view without configuration changes the section only; one
// whose configuration cannot be read says so.
TEST_F(KyxViewTest, GoingToAViewTakesItsSectionAndConfiguration)
{
    OpenTraceFile();
    kit::SetUnattended(true);
    AddView("Nord", 10, 20, 30, 40);
    AddView("Mit Konfiguration", 10, 20, 30, 40, mScratch.path().c_str());
    const int loaded = gKonfigLoaded;
    EXPECT_EQ(ApplyKyxViewByMenu(0), 0);
    EXPECT_STREQ(gKyxViewName, "Nord");
    EXPECT_EQ(gKonfigLoaded, loaded);
    EXPECT_EQ(TraceText().find("could not be loaded"), std::string::npos);
    EXPECT_EQ(ApplyKyxViewByMenu(1), 0);
    EXPECT_NE(TraceText().find("could not be loaded"), std::string::npos);
    EXPECT_EQ(ApplyKyxViewByMenu(2), -1);
}

// New in the list dialog: a name dialog nobody answers makes no view, and
// the network is marked changed all the same. In a read-only network the
// buttons that change views are disabled.
TEST_F(KyxViewTest, ListDialogOnWritableAndReadOnlyNetworks)
{
    CNetzManager& netz = *gNetzMngr;
    for (const int readOnly : {0, 1}) {
        netz.mReadOnly = readOnly;
        netz.mGrafModified = 0;
        bool enabled[3] = {};
        const int watch = kit::AddEventWatcher([&](WINDOW win, const EVENT& ev) {
            if (ev.type != E_CREATE || xvt_win_get_ctl(win, SADLG_LIST) == NULL_WIN)
                return;
            kit::PostToGuiThread([&, win] {
                for (int k = 0; k < 3; ++k)
                    enabled[k] = dlgtest::Enabled(win, k + 3);
                if (!readOnly)
                    Press(win, SADLG_NEW);
                Press(win, SADLG_CANCEL);
            });
        });
        OpenKyxViewList();
        kit::RemoveEventWatcher(watch);
        for (const bool on : enabled)
            EXPECT_EQ(on, !readOnly) << readOnly;
        EXPECT_EQ(mViews.Count(), 0);
        EXPECT_EQ(netz.mGrafModified, readOnly ? 0 : 1);
    }
    AddView("Fest", 0, 0, 1, 1);
    EXPECT_EQ(mViews.EditEntry(0), 0) << "a read-only network renames nothing";
    netz.mReadOnly = 0;
}

// The menu lists at most 98 views; the listed scale that the current scale
// rounds to is checked.
TEST_F(KyxViewTest, ViewMenuWithManyViewsAndTheCurrentScale)
{
    for (int i = 0; i < 120; ++i)
        AddView(("V" + std::to_string(i)).c_str(), 0, 0, 1, 1);
    const CViewTransform saved = gWorldView;
    gWorldView.Scalx = 1;
    gWorldView.Scalx = CurrentScaleValue() / 25000.4;
    MENU_ITEM* menu = BuildViewMenu();
    ASSERT_NE(menu, nullptr);
    int views = 0;
    std::string checked;
    for (MENU_ITEM* m = menu; m->tag != 0; ++m) {
        if (m->tag >= KYXVIEW_MENU_FIRST && m->tag < KYXVIEW_MENU_FIRST + KYXVIEW_MENU_MAX)
            ++views;
        if (m->flags & MENU_FLAG_CHECKED)
            checked += m->text;
    }
    xvt_res_free_menu_tree(menu);
    gWorldView = saved;
    EXPECT_EQ(views, 98);
    char grouped[32];
    FormatIntGrouped(25000, grouped, sizeof grouped);
    EXPECT_EQ(checked, std::string("1:") + grouped);
    EXPECT_EQ(RunViewMenuCommand(KYXVIEW_MENU_FIRST + 97), 1);
    EXPECT_STREQ(gKyxViewName, "V97");
    EXPECT_EQ(RunViewMenuCommand(9999), 0);
}

} // namespace
