// The picture object and the raster picture over a real network with a
// picture table: the child chosen by the file, the file found again where
// it was moved to, the memory figures, the rectangle of a turned picture,
// the rotated copy, the load results, and the owner numbers after a
// delete.
#include "tests/maps/PictureFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/DxfPicObj.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/maps/PicObj.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/TypedArrays.h"
#include "tests/objects/ClientIDFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace zlxtest;
namespace fs = std::filesystem;

using PictureObjTest = PictureFixture;

TEST(PictureFileKind, OnlyTheLastThreeCharactersCount)
{
    struct Case {
        const char* Name;
        int Raster;
    };
    for (const Case& c : {Case{"PLAN.dwg", 0}, Case{"PLAN.dwgx", 1}, Case{"PLAN.TIFF", 1}, Case{"plan.DXF", 0},
                          Case{"svg", 0}, Case{"vg", 1}, Case{"x.svgz", 1}, Case{"A.gl2", 0}, Case{"B.Hp2", 0},
                          Case{"C.plt", 0}, Case{"D.cgm", 0}, Case{"EDXF", 0}, Case{"", 1}}) {
        FileSpec spec;
        std::snprintf(spec.name, sizeof spec.name, "%s", c.Name);
        EXPECT_EQ(c.Raster, IsRasterPictureFile(&spec)) << c.Name;
    }
}

TEST_F(PictureObjTest, ReadingTheNetworkGivesEachPictureTheChildItsFileNeeds)
{
    OpenWithPictures({PicRow((mPics / "PLAN.dwg").string()), PicRow((mPics / "PLAN.dwgx").string()),
                      PicRow((mPics / "PLAN.TIFF").string())});
    ASSERT_EQ(3, mNetz->Obj(PICMNGR)->Count());
    EXPECT_EQ(1030, Pic(1)->Typ());
    EXPECT_NE(nullptr, dynamic_cast<CDxfPicObj*>(Pic(1)->Child()));
    EXPECT_EQ(1022, Pic(2)->Typ());
    EXPECT_NE(nullptr, dynamic_cast<CPicObj*>(Pic(2)->Child()));
    EXPECT_EQ(1022, Pic(3)->Typ());
    EXPECT_STREQ("PLAN.TIFF", Pic(3)->mFileSpec.name);
    EXPECT_EQ(mPics.string(), Pic(3)->mFileSpec.dirPath);
    char name[128];
    EXPECT_STREQ("PLAN.TIFF", Pic(3)->ExtraText(name));
    // A DWG drawing cannot be read on this system: not loaded, never a success.
    MakePicture(mPics / "PLAN.dwg");
    EXPECT_EQ(-1, Pic(1)->ReadPicture());
    EXPECT_EQ(0, Pic(1)->IsLoaded());
}

TEST_F(PictureObjTest, AMovedPictureIsFoundBesideTheNetworkOrInTheProgramsPictureDirectory)
{
    MakePicture(mDir / "moved.png", 200, 200, true);
    const int kb = int(fs::file_size(mDir / "moved.png") / 1024);
    fs::create_directories(mScratch.path() / "Programm" / "Bilder");
    MakePicture(mScratch.path() / "Programm" / "Bilder" / "store.png", 200, 200, true);
    gApplSetup.ZOLVEXDir = mScratch.path() / "Programm";
    OpenWithPictures({PicRow("/gone/away/moved.png", kb), PicRow("/gone/away/store.png",
                                                                 int(fs::file_size(mScratch.path() / "Programm" /
                                                                                   "Bilder" / "store.png") /
                                                                     1024)),
                      PicRow("/gone/away/nowhere.png")});
    EXPECT_EQ(1, Pic(1)->CheckPictureFile(0));
    EXPECT_EQ(fs::path(Pic(1)->mFileSpec.dirPath), mDir);
    EXPECT_EQ((mDir / "moved.png").string(), StoredPath(0));
    EXPECT_NE(std::string::npos, Trace().find("Autorelocated Picture \"moved.png\""));
    EXPECT_EQ(1, Pic(2)->CheckPictureFile(1));
    EXPECT_EQ((mScratch.path() / "Programm" / "Bilder" / "store.png").string(), StoredPath(1));
    // Found directly the second time.
    const std::string before = Trace();
    EXPECT_EQ(1, Pic(1)->CheckPictureFile(0));
    EXPECT_EQ(before.size(), Trace().size());
    EXPECT_EQ(0, Pic(3)->CheckPictureFile(0));
    EXPECT_EQ("/gone/away/nowhere.png", StoredPath(2));
    EXPECT_EQ(-1, Pic(3)->ReadPicture());
}

TEST_F(PictureObjTest, TheMemoryOfANeverLoadedPictureIsItsFileSizeThenKept)
{
    std::ofstream(mPics / "big.png", std::ios::binary) << std::string(5000, 'x');
    OpenWithPictures({PicRow((mPics / "big.png").string()), PicRow((mPics / "big.png").string(), 9, 0, 7)});
    EXPECT_EQ(4u, Pic(1)->PictureMemoryKB());
    EXPECT_EQ(4, Pic(1)->mKbNeeded);
    fs::remove(mPics / "big.png");
    EXPECT_EQ(4u, Pic(1)->PictureMemoryKB());
    EXPECT_EQ(7u, Pic(2)->PictureMemoryKB());
}

TEST_F(PictureObjTest, ATurnedRasterPictureReportsTheBoxOfItsTurnedImage)
{
    OpenWithPictures({PicRow((mPics / "a.png").string(), 0, 30), PicRow((mPics / "a.dxf").string(), 0, 30),
                      PicRow((mPics / "b.png").string())});
    float plain[4];
    float turned[4];
    float vector[4];
    Pic(3)->CalcRect(plain);
    Pic(1)->CalcRect(turned);
    Pic(2)->CalcRect(vector);
    const float w = plain[2] - plain[0];
    const float h = plain[3] - plain[1];
    ASSERT_GT(w, 0);
    // Turned clockwise about the upper left corner.
    EXPECT_NEAR(turned[2] - turned[0], w * std::cos(0.5236f) + h * std::sin(0.5236f), 0.01);
    EXPECT_NEAR(turned[3] - turned[1], w * std::sin(0.5236f) + h * std::cos(0.5236f), 0.01);
    EXPECT_NEAR(turned[3], plain[3], 0.01);
    EXPECT_NEAR(turned[0], plain[0] - h * std::sin(0.5236f), 0.01);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(vector[k], plain[k]);
}

TEST_F(PictureObjTest, ARotatedCopyIsLoadedAsItIsOtherwiseThePictureTurnsInMemory)
{
    MakePicture(mPics / "plan.png");
    MakePicture(mPics / "plan_rot.png", 16, 16);
    OpenWithPictures({PicRow((mPics / "plan.png").string(), 0, 30)});
    char rot[512];
    EXPECT_EQ((mPics / "plan_rot.png").string(), Pic(1)->RotatedFilePath(rot, sizeof rot));
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    auto* child = dynamic_cast<CPicObj*>(Pic(1)->Child());
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(16, child->mWidth);
    EXPECT_EQ(16, child->mHeight);
    Pic(1)->FreePicture();
    fs::remove(mPics / "plan_rot.png");
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    EXPECT_EQ(45, child->mWidth);
    EXPECT_EQ(38, child->mHeight);
    EXPECT_EQ(child->mImage.mMemSizeKB, Pic(1)->mKbNeeded);
    // The turned image saved as the rotated copy is found next time.
    ASSERT_EQ(0, Pic(1)->SaveRotatedCopy());
    Pic(1)->FreePicture();
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    EXPECT_EQ(45, child->mWidth);
    EXPECT_EQ(0, Pic(1)->UpdateAspectRatio());
    EXPECT_FLOAT_EQ(38.0f / 45.0f, Pic(1)->mAspRatio);
}

TEST_F(PictureObjTest, AnUnreadableFormatIsNotTriedAgain)
{
    std::ofstream(mPics / "bad.tif") << "no picture";
    OpenWithPictures({PicRow((mPics / "bad.tif").string())});
    EXPECT_EQ(-3, Pic(1)->ReadPicture());
    EXPECT_EQ(1, Pic(1)->mLoadFailed);
    MakePicture(mPics / "bad.tif");
    auto* pics = dynamic_cast<CPicArr*>(mNetz->Obj(PICMNGR));
    ASSERT_NE(nullptr, pics);
    EXPECT_EQ(-3, pics->ReadPict(1, nullptr));
    EXPECT_EQ(0, Pic(1)->IsLoaded());
}

TEST(PictureFit, ALargePictureFitsIntoHalfTheWindow)
{
    double r[4];
    FitPictureRect(4000, 3000, 0.75, 1000, 800, 1000, r);
    EXPECT_DOUBLE_EQ(40, r[0]);
    EXPECT_DOUBLE_EQ(1000 - (375 + 40), r[1]);
    EXPECT_DOUBLE_EQ(540, r[2]);
    EXPECT_DOUBLE_EQ(960, r[3]);
    FitPictureRect(100, 50, 0.5, 1000, 800, 1000, r);
    EXPECT_DOUBLE_EQ(140, r[2]);
    EXPECT_DOUBLE_EQ(1000 - 90, r[1]);
}

class PictureDeleteTest : public ClientIDFixture {};

TEST_F(PictureDeleteTest, DeletingAPictureRenumbersTheOwnersOfThoseBehindIt)
{
    // Pictures kept in the graphic file alone (no table): a deleted one
    // leaves the array and those behind it move down.
    constexpr uint32_t kGraphicFileType = 0x20;
    Make(PICMNGR, "PICTURE", 1022, kGraphicFileType);
    mNetz->mObjects[PICMNGR] = &Arr(PICMNGR);
    for (int n = 1; n <= 5; ++n)
        ASSERT_NE(nullptr, Arr(PICMNGR).AddObj(MakeElement(1022, &Arr(PICMNGR))));
    auto pic = [this](int n) { return dynamic_cast<CPicCoreObj*>(Arr(PICMNGR).GetObj(n)); };
    for (int n = 1; n <= 5; ++n)
        ASSERT_EQ(n, pic(n)->Child()->mOwnerNo);
    CPicCoreObj* fourth = pic(4);
    ASSERT_EQ(0, pic(3)->Delete());
    ASSERT_EQ(4, Arr(PICMNGR).Count());
    EXPECT_EQ(fourth, pic(3));
    EXPECT_EQ(3, pic(3)->mChild->mOwnerNo);
    EXPECT_EQ(4, pic(4)->mChild->mOwnerNo);
    EXPECT_EQ(pic(4), pic(4)->mChild->Owner());
}

} // namespace
