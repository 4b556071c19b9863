// An element type with a template table and a master file name, the media
// G and W, and master directories in the scratch directory: the owner a
// field list of the tests works for.
#pragma once

#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "tests/objects/TableTypes.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"
#include "platform/kit/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {

namespace fs = std::filesystem;

constexpr int kTyp = 3;

class FldListOwnerFixture : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gTraceLevel = 1;
        mTypes = std::make_unique<CElementMngr>();
        for (const char* tag : {"", "P1", "P2"})
            mTypes->Add(-1, std::make_unique<CElementDesc>(tag, 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("KNOTEN", 1001, 'K', 0, 0, kTyp));
        gElementMngr = mTypes.get();
        mMedia = std::make_unique<CMediaList>("GW", nullptr);
        gMediaList = mMedia.get();
        gApplSetup.MASTERDir = mScratch.path() / "master";
        gApplSetup.USERMASTERDir = mScratch.path() / "user";
        mDef.mTyp = kTyp;
        std::snprintf(mDef.mMaster, sizeof mDef.mMaster, "MASTER.DBF");
        mDef.mFlds.SetParentDef(&mDef);
        // The dialogs need the application running.
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }

    void TearDown() override
    {
        xvt_app_destroy();
        gMediaList = nullptr;
        gElementMngr = nullptr;
        mMedia.reset();
        mTypes.reset();
        TablesFixture::TearDown();
    }

    static std::string Key(char Medium) { return gMediaList->Get(Medium, 1)->Key; }

    // A master file made by GDAL in the medium's subdirectory of Base.
    fs::path Master(const fs::path& Base, const std::string& Sub, const std::vector<std::string>& Specs)
    {
        fs::create_directories(Base / Sub);
        const fs::path made = zlxtest::MakeDbfWithGdal(mScratch.path(), "M" + Sub, Specs, {});
        fs::copy_file(made, Base / Sub / "MASTER.DBF", fs::copy_options::overwrite_existing);
        return Base / Sub / "MASTER.DBF";
    }

    CObjectFldListDef& Flds() { return mDef.mFlds; }

    ObjFldDef Entry(const char* Name)
    {
        const int i = Flds().FindFld(Name, -1, 0);
        EXPECT_GE(i, 0) << Name;
        return i >= 0 ? *Flds().Fld(i) : ObjFldDef{};
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CMediaList> mMedia;
    CObjectDef mDef;
};

} // namespace zlxtest
