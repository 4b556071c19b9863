// Fixture for the picture tests over a real network with a picture table
// "XTEST.PIC": picture files made by python3-PIL, the pictures' rows, the
// trace text, and the stored paths as python3-dbfread reads them.
#pragma once

#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/objects/TypedArrays.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zlxtest {

namespace fs = std::filesystem;

inline constexpr const char* kPicFields = "PATH C(200); KEEPRATIO N(2,0); ASPRATIO N(10,4); KBNEEDED N(10,0); "
                                   "NEEDRAMKB N(10,0); ROTANGLE N(8,3); X1 N(12,3); Y1 N(12,3); X2 N(12,3); "
                                   "Y2 N(12,3)";

inline std::string PicRow(const std::string& path, int kbNeeded = 0, double angle = 0, int needRam = 0)
{
    return "('" + path + "', 0, 1.0, " + std::to_string(kbNeeded) + ", " + std::to_string(needRam) + ", " +
           std::to_string(angle) + ", 100.0, 100.0, 300.0, 200.0)";
}

class PictureFixture : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedOptions = gPicMngrOptions;
        mSavedProgramDir = gApplSetup.ZOLVEXDir;
        gPicMngrOptions.PictsGreyOnWhite = 0;
        mPics = mScratch.path() / "Bilder-Quelle";
        fs::create_directories(mPics);
    }
    void TearDown() override
    {
        gPicMngrOptions = mSavedOptions;
        gApplSetup.ZOLVEXDir = mSavedProgramDir;
        ElementsFixture::TearDown();
    }

    // A w x h RGB picture at path (python3-PIL), plain grey or, with
    // noise, of random greys (a file of some KB); a name PIL does not know
    // gets a PNG file.
    void MakePicture(const fs::path& path, int w = 40, int h = 20, bool noise = false)
    {
        std::string out;
        ASSERT_EQ(0, RunCapture({kPython, "-c",
                                 "import sys\nfrom PIL import Image\n"
                                 "size = (int(sys.argv[2]), int(sys.argv[3]))\n"
                                 "im = Image.effect_noise(size, 80) if sys.argv[4] == '1' else Image.new('L', size, 90)\n"
                                 "ext = sys.argv[1].rsplit('.', 1)[-1].lower()\n"
                                 "fmt = Image.registered_extensions().get('.' + ext, 'PNG')\n"
                                 "im.convert('RGB').save(sys.argv[1], format=fmt)",
                                 path.string(), std::to_string(w), std::to_string(h), noise ? "1" : "0"},
                                out))
            << out;
    }

    void OpenWithPictures(const std::vector<std::string>& rows)
    {
        OpenNet('W', {NodeRow("K1", 0, 0)}, {}, {{"XTEST.PIC", kPicFields, rows}});
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    CPicCoreObj* Pic(int n) { return dynamic_cast<CPicCoreObj*>(mNetz->Obj(PICMNGR)->GetObj(n)); }

    // The PATH column of the picture table as python3-dbfread reads it.
    std::string StoredPath(int rec)
    {
        std::string out;
        EXPECT_EQ(0, RunCapture({kPython, "-c",
                                 "import sys, dbfread\n"
                                 "t = list(dbfread.DBF(sys.argv[1], encoding='cp1252'))\n"
                                 "print(t[int(sys.argv[2])]['PATH'], end='')",
                                 (mDir / "XTEST.PIC").string(), std::to_string(rec)},
                                out));
        return out;
    }

    PicMngrOptions mSavedOptions;
    fs::path mSavedProgramDir;
    fs::path mPics;
};

} // namespace zlxtest
