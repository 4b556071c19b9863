// The pump-type and curve catalogue dialogs: built over their catalogue
// tables, destroyed through the catalogue dialog base, the x-direction rule
// and the curve type keyword copied into the caller's buffer.
#include "SOURCE/catalogs/CurveListDlog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(CurveListDlog, PumpDialogIsTheCatalogueDialogOfTable3WithChart)
{
    std::unique_ptr<CDbfDlog> dlg = std::make_unique<CPumpListDlog>();
    EXPECT_EQ(dlg->mTypeTableIndex, PUMPTYPE_TABLE);
    EXPECT_EQ(dlg->mAttribs & DBFDLG_CHART, DBFDLG_CHART);
    auto& pump = static_cast<CPumpListDlog&>(*dlg);
    EXPECT_EQ(pump.mVals.size(), 85u);
    EXPECT_EQ(pump.mVals[84], 0.0);
    dlg.reset(); // freed through the base, as the dialog routine destroys it
}

TEST(CurveListDlog, XDirectionAndCurveTypeKeyword)
{
    const std::string longWord(40, 'W');
    struct Case {
        const char* given;
        std::string expected;
    } cases[] = {
        {"Storage", "Storage"},
        {"Rating", "Rating"},
        {nullptr, ""},
        {longWord.c_str(), std::string(CURVETYPE_TEXT_SIZE - 1, 'W')},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDbfDlog> base = std::make_unique<CCurveListDlog>(17, 0x108, c.given);
        auto& curve = static_cast<CCurveListDlog&>(*base);
        curve.mPoints.push_back({1, 2, 3});
        EXPECT_EQ(curve.mTypeTableIndex, 17);
        EXPECT_EQ(curve.mAttribs & 0x108u, 0x108u);
        EXPECT_EQ(curve.XDirection(), 1);
        char buf[CURVETYPE_TEXT_SIZE];
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(curve.CurveTypeText(buf, 0), buf);
        EXPECT_EQ(std::string(buf), c.expected);
        EXPECT_EQ(std::string(curve.CurveTypeText(buf, 5)), c.expected) << "the same for every record";
    }
}

} // namespace
