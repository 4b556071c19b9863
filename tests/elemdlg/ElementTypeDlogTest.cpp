// The element-type dialog 224 with scripts standing for the user: the
// table file stored in upper case with ".DBF", a stem of 9 characters, a
// short tag and a clash of letter and master stem refused with their
// texts; a loaded bitmap that only replaces the type's bitmap on OK, is
// dropped by Cancel and deleted with "no bitmap"; a tag that can never
// name a path outside the bitmap directory. Bitmaps are written by
// python3-pil.
#include "tests/dialogs/ParamDlgFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/elemdlg/ElementTypeDlog.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "platform/kit/FileDialogs.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

CObjectDef MakeDef(const char* name, char letter, const char* master, const char* file, const char* tag)
{
    CObjectDef d;
    std::snprintf(d.mName, sizeof d.mName, "%s", name);
    d.mLetter = letter;
    std::snprintf(d.mMaster, sizeof d.mMaster, "%s", master);
    std::snprintf(d.mExt, sizeof d.mExt, "%s", file);
    std::snprintf(d.mIDTag, sizeof d.mIDTag, "%s", tag);
    return d;
}

std::string Bytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ElementTypeDlog : public ParamDlgFixture {
protected:
    void SetUp() override
    {
        ParamDlgFixture::SetUp();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        std::filesystem::create_directories(gApplSetup.MASTERDir / "BMP");
        std::filesystem::create_directories(gApplSetup.TEMPDir);
        gObjectDefList = {MakeDef("Schacht", 'S', "SCH", "SCHACHT.DBF", "SCHACHT"), MakeDef("", 0, "", "", "")};
        Edited().mFlds.SetParentDef(&Edited());
    }
    void TearDown() override
    {
        gObjectDefList.clear();
        kit::ClearFileDialogAnswers();
        gApplSetup.MASTERDir = mSavedMaster;
        ParamDlgFixture::TearDown();
    }
    static CObjectDef& Edited() { return *gObjectDefList.Def(1); }
    static void Fill(WINDOW dlg, const char* letter, const char* master, const char* file, const char* tag)
    {
        Type(dlg, 101, "Ventil");
        Type(dlg, 102, letter);
        Type(dlg, 103, master);
        Type(dlg, 104, file);
        Type(dlg, 106, tag);
    }
    // OK with the new-type question confirmed; the notes shown.
    static std::string Ok(WINDOW dlg)
    {
        kit::PushScriptedAnswer(0);
        Click(dlg, 1);
        return Questions();
    }
    // A one-colour bitmap written by PIL.
    std::filesystem::path Bitmap(const std::filesystem::path& path, const char* colour)
    {
        std::filesystem::create_directories(path.parent_path());
        std::string out;
        const std::string script = std::string("from PIL import Image\nImage.new('RGB', (8, 8), ") + colour +
                                   ").save('" + path.string() + "', 'BMP')\n";
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        return path;
    }
    std::filesystem::path mSavedMaster;
};

TEST_F(ElementTypeDlog, TableFileTagAndClashesAreCheckedOnOk)
{
    OnOpen([](WINDOW dlg) {
        Fill(dlg, "S", "SCH", "net", "VE");
        EXPECT_NE(std::string::npos, Ok(dlg).find("mindestens 3 Zeichen")) << "2597: the tag is too short";
        Type(dlg, 106, "VENTIL");
        Type(dlg, 104, "abcdefghi");
        EXPECT_NE(std::string::npos, Ok(dlg).find("chstens 8 Zeichen")) << "2599";
        Type(dlg, 104, "net");
        EXPECT_NE(std::string::npos, Ok(dlg).find("denselben Dateibuchstaben")) << "2603";
        Type(dlg, 103, "VEN");
        const std::string last = Ok(dlg);
        EXPECT_EQ(std::string::npos, last.find("Elementtyp hat schon")) << "the same letter alone is accepted";
    });
    EXPECT_EQ(0, EditElementTypeDlog(Edited().mFlds));
    EXPECT_STREQ("NET.DBF", Edited().mExt);
    EXPECT_STREQ("VENTIL", Edited().mIDTag);
    EXPECT_STREQ("VEN", Edited().mMaster);
    EXPECT_EQ('S', Edited().mLetter);
    EXPECT_EQ("NET.DBF", NormalTableFile("net"));
    EXPECT_EQ("A.TXT", NormalTableFile("a.txt"));
}

TEST_F(ElementTypeDlog, CancelAfterALoadKeepsTheTypesBitmap)
{
    const std::filesystem::path own = Bitmap(gApplSetup.MASTERDir / "BMP" / "VENTIL.bmp", "(0, 0, 255)");
    const std::string before = Bytes(own);
    const std::filesystem::path other = Bitmap(mScratch.path() / "neu.bmp", "(255, 0, 0)");
    Edited() = MakeDef("Ventil", 'V', "VEN", "VENTIL.DBF", "VENTIL");
    Edited().mCoordinates = 1;
    Edited().mFlds.SetParentDef(&Edited());
    OnOpen([other](WINDOW dlg) {
        EXPECT_TRUE(Checked(dlg, 901));
        EXPECT_TRUE(Enabled(dlg, 201)) << "the type's bitmap exists";
        kit::PushFileDialogAnswer(FL_CHOSEN, {other.string()});
        Click(dlg, 200);
        Click(dlg, 2);
    });
    EXPECT_EQ(1, EditElementTypeDlog(Edited().mFlds));
    EXPECT_EQ(before, Bytes(own));
    EXPECT_FALSE(std::filesystem::exists(gApplSetup.TEMPDir / "ElementType.bmp")) << "the working copy is gone";
}

TEST_F(ElementTypeDlog, OkTakesTheLoadedBitmapAndNoBitmapDeletesIt)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::filesystem::path own = Bitmap(gApplSetup.MASTERDir / "BMP" / "VENTIL.bmp", "(0, 0, 255)");
    const std::filesystem::path other = Bitmap(mScratch.path() / "neu.bmp", "(255, 0, 0)");
    Edited() = MakeDef("Ventil", 'V', "VEN", "VENTIL.DBF", "VENTIL");
    Edited().mFlds.SetParentDef(&Edited());
    OnOpen([other](WINDOW dlg) {
        EXPECT_TRUE(Checked(dlg, 900));
        Click(dlg, 901);
        kit::PushFileDialogAnswer(FL_CHOSEN, {other.string()});
        Click(dlg, 200);
        (void)Ok(dlg);
    });
    EXPECT_EQ(0, EditElementTypeDlog(Edited().mFlds));
    EXPECT_EQ(Bytes(other), Bytes(own));
    EXPECT_EQ(1, Edited().mCoordinates);

    // A bitmap loaded and then "no bitmap" chosen is deleted on OK.
    OnOpen([other](WINDOW dlg) {
        kit::PushFileDialogAnswer(FL_CHOSEN, {other.string()});
        Click(dlg, 200);
        EXPECT_TRUE(std::filesystem::exists(gApplSetup.TEMPDir / "ElementType.bmp"));
        Click(dlg, 900);
        EXPECT_FALSE(Enabled(dlg, 200));
        (void)Ok(dlg);
    });
    EXPECT_EQ(0, EditElementTypeDlog(Edited().mFlds));
    EXPECT_FALSE(std::filesystem::exists(gApplSetup.TEMPDir / "ElementType.bmp"));
    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_EQ(0, Edited().mCoordinates);
    EXPECT_TRUE(std::filesystem::exists(other)) << "the chosen file itself stays";
}

TEST_F(ElementTypeDlog, ATagNeverLeadsOutOfTheBitmapDirectory)
{
    const std::filesystem::path dir = gApplSetup.MASTERDir / "BMP";
    EXPECT_EQ(dir / "x.bmp", TagBitmapPath("../x"));
    EXPECT_EQ(dir / "etcpasswd.bmp", TagBitmapPath("/etc/passwd"));
    EXPECT_TRUE(TagBitmapPath("../").empty());
    EXPECT_TRUE(TagBitmapPath("").empty());
}

} // namespace
