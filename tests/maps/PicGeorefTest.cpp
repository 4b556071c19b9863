// Placing raster pictures by their georeference files: which names read a
// world file, the rectangle of a world file checked against gdalinfo's
// reading of the same file, a rotated world file with its angle and
// rotated copy, and header files whose keywords are all needed anew for
// each file.
#include "tests/maps/PictureFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace zlxtest;

class PicGeorefTest : public PictureFixture {
protected:
    static void WriteLines(const fs::path& path, const std::vector<std::string>& lines)
    {
        std::ofstream out(path);
        for (const std::string& l : lines)
            out << l << "\r\n";
    }
    // gdalinfo's corner coordinates of the file: upper left x, y, lower
    // right x, y.
    std::vector<double> GdalCorners(const fs::path& file)
    {
        std::string out;
        EXPECT_EQ(0, RunCapture({kPython, "-c",
                                 "import sys, json, subprocess\n"
                                 "j = json.loads(subprocess.run(['gdalinfo', '-json', sys.argv[1]],"
                                 " capture_output=True, check=True).stdout)\n"
                                 "c = j['cornerCoordinates']\n"
                                 "print(*c['upperLeft'], *c['lowerRight'])",
                                 file.string()},
                                out))
            << out;
        std::istringstream in(out);
        std::vector<double> v(4);
        for (double& x : v)
            in >> x;
        return v;
    }
};

TEST_F(PicGeorefTest, OnlyExtensionsOfTwoOrThreeCharactersLookForAWorldFile)
{
    struct Case {
        const char* Picture;
        const char* WorldFile;
        int Found;
    };
    const std::vector<Case> cases = {Case{"plan.jpeg", "plan.tfw", 0}, Case{"plan.tif", "plan.tfw", 1},
                                     Case{"karte.tif", "karte.wld", 1}, Case{"ALT.TIF", "ALT.TFW", 1},
                                     Case{"gross.tif", "GROSS.TFW", 1}, Case{"ohne.tif", "", 0},
                                     Case{"kurz.j", "kurz.tfw", 0},     Case{"png.ab", "png.tfw", 1}};
    std::vector<std::string> rows;
    for (const Case& c : cases) {
        const fs::path dir = mPics / c.Picture;
        fs::create_directories(dir);
        if (*c.WorldFile)
            WriteLines(dir / c.WorldFile, {"1", "0", "0", "-1", "0", "0"});
        rows.push_back(PicRow((dir / c.Picture).string()));
    }
    OpenWithPictures(rows);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].Found, Pic(int(i) + 1)->ReadWorldFile(1)) << cases[i].Picture;
        EXPECT_EQ(cases[i].Found, Pic(int(i) + 1)->ReadGeoreference(1)) << cases[i].Picture;
    }
}

// The world file's C and F are the centre of the upper left pixel: the
// picture's corners lie half a pixel further out, where gdalinfo puts
// them, for every format a world file accompanies.
TEST_F(PicGeorefTest, AWorldFilePlacesThePictureWhereGdalDoes)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"plan.tif", "plan.tfw"}, {"plan.png", "plan.wld"}, {"plan.bmp", "plan.wld"}, {"plan.jpg", "plan.wld"}};
    std::vector<std::string> rows;
    std::vector<fs::path> paths;
    for (const auto& [picture, world] : files) {
        const fs::path dir = mPics / picture.substr(picture.size() - 3);
        fs::create_directories(dir);
        MakePicture(dir / picture, 200, 100);
        WriteLines(dir / world, {"0.5", "0", "0", "-0.5", "1000", "2000"});
        paths.push_back(dir / picture);
        rows.push_back(PicRow(paths.back().string()));
    }
    OpenWithPictures(rows);
    for (size_t n = 0; n < paths.size(); ++n) {
        SCOPED_TRACE(paths[n].string());
        CPicCoreObj& p = *Pic(int(n) + 1);
        ASSERT_EQ(0, p.ReadPicture());
        ASSERT_EQ(1, p.ReadWorldFile(0));
        const double expected[4][2] = {{999.75, 2000.25}, {999.75, 1950.25}, {1099.75, 1950.25}, {1099.75, 2000.25}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(expected[i][0], p.CornerX(i), 1e-6) << i;
            EXPECT_NEAR(expected[i][1], p.CornerY(i), 1e-6) << i;
        }
        EXPECT_EQ(0.0f, p.mRotAngle);
        const std::vector<double> g = GdalCorners(paths[n]);
        EXPECT_NEAR(g[0], p.CornerX(0), 1e-6);
        EXPECT_NEAR(g[1], p.CornerY(0), 1e-6);
        EXPECT_NEAR(g[2], p.CornerX(2), 1e-6);
        EXPECT_NEAR(g[3], p.CornerY(2), 1e-6);
    }
}

// A GeoTIFF without a world file is placed by its own geotransform.
TEST_F(PicGeorefTest, AGeoTiffAloneIsPlacedByItsGeotransform)
{
    const fs::path plain = mPics / "plain.tif";
    MakePicture(plain, 200, 100);
    const fs::path geo = mPics / "geo.tif";
    std::string out;
    ASSERT_EQ(0, RunCapture({"gdal_translate", "-q", "-a_ullr", "3501000.5", "5702100.25", "3501300.5", "5702000.25",
                             plain.string(), geo.string()},
                            out))
        << out;
    OpenWithPictures({PicRow(geo.string())});
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    ASSERT_EQ(1, Pic(1)->ReadGeoreference(0));
    CPicCoreObj& p = *Pic(1);
    const std::vector<double> g = GdalCorners(geo);
    EXPECT_NEAR(g[0], p.CornerX(0), 1e-6);
    EXPECT_NEAR(g[1], p.CornerY(0), 1e-6);
    EXPECT_NEAR(g[2], p.CornerX(2), 1e-6);
    EXPECT_NEAR(g[3], p.CornerY(2), 1e-6);
    EXPECT_NEAR(3501000.5, p.CornerX(0), 1e-6);
}

TEST_F(PicGeorefTest, ARotatedWorldFileGivesTheAngleAndARotatedCopy)
{
    MakePicture(mPics / "turn.tif", 40, 20);
    WriteLines(mPics / "turn.tfw", {"0.866", "0.5", "0.5", "-0.866", "500", "800"});
    OpenWithPictures({PicRow((mPics / "turn.tif").string())});
    ASSERT_EQ(0, Pic(1)->ReadPicture());
    ASSERT_EQ(1, Pic(1)->ReadWorldFile(0));
    CPicCoreObj& p = *Pic(1);
    EXPECT_NEAR(-30.0, p.mRotAngle, 0.01);
    // The corner of the upper left pixel: half a pixel back along both of
    // the rotated axes from its centre.
    const double x0 = 500 - (0.866 + 0.5) / 2;
    const double y0 = 800 - (0.5 - 0.866) / 2;
    EXPECT_NEAR(x0, p.CornerX(0), 1e-6);
    EXPECT_NEAR(y0, p.CornerY(0), 1e-6);
    // Unit pixels: w x 1 by h x 1 from the upper left corner.
    EXPECT_NEAR(x0 + 40 * 1.0, p.CornerX(2), 1e-3);
    EXPECT_NEAR(y0 - 20 * 1.0, p.CornerY(2), 1e-3);
    EXPECT_TRUE(fs::exists(mPics / "turn_rot.tif")) << "later loads take the rotated copy";
}

TEST_F(PicGeorefTest, AHeaderFileNeedsAllItsKeywordsEachTime)
{
    MakePicture(mPics / "a.png");
    MakePicture(mPics / "b.png");
    WriteLines(mPics / "a.tfh", {"#SCALE_XY", "0.25", "#scan_resolution", "400", "#UCS_X", "3500000", "#UCS_Y",
                                 "5600000", "#COLUMNS", "400", "#ROWS", "200"});
    WriteLines(mPics / "b.tfh",
               {"#SCALE_XY", "2", "#SCAN_RESOLUTION", "400", "#UCS_X", "10", "#UCS_Y", "20", "#COLUMNS", "4"});
    OpenWithPictures({PicRow((mPics / "a.png").string()), PicRow((mPics / "b.png").string())});
    ASSERT_EQ(1, Pic(1)->ReadGeoreference(0)) << "no world file: the header file";
    const double expected[4][2] = {{3500000, 5600000}, {3500000, 5600050}, {3500100, 5600050}, {3500100, 5600000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(expected[i][0], Pic(1)->CornerX(i), 1e-6) << i;
        EXPECT_NEAR(expected[i][1], Pic(1)->CornerY(i), 1e-6) << i;
    }
    const double before[2] = {Pic(2)->CornerX(0), Pic(2)->CornerY(2)};
    EXPECT_EQ(1, Pic(2)->ReadTfhFile(1)) << "the file is there";
    EXPECT_EQ(0, Pic(2)->ReadTfhFile(0)) << "but it misses #ROWS";
    EXPECT_NE(std::string::npos, Trace().find("Erwartets Feld \"#ROWS\" nicht gefunden in"));
    EXPECT_EQ(before[0], Pic(2)->CornerX(0));
    EXPECT_EQ(before[1], Pic(2)->CornerY(2));
}

TEST_F(PicGeorefTest, AShortWorldFilePlacesNothing)
{
    MakePicture(mPics / "k.tif");
    WriteLines(mPics / "k.tfw", {"1", "0", "0", "-1"});
    OpenWithPictures({PicRow((mPics / "k.tif").string())});
    const double x = Pic(1)->CornerX(0);
    EXPECT_EQ(1, Pic(1)->ReadWorldFile(1));
    EXPECT_EQ(0, Pic(1)->ReadWorldFile(0));
    EXPECT_EQ(x, Pic(1)->CornerX(0));
}

} // namespace
