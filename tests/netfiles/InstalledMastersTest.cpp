// The master tables of the build's installation: every element type of
// every medium finds its master, the master holds the columns the program
// keeps for the type, a catalogue type takes its medium family's catalogue,
// and a new network of every medium is made from them without a note.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetCreate.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/StaticFldLists.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CDbObj.h"
#include "tests/netfiles/NetFilesFixture.h"
#include "platform/kit/App.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

class InstalledMastersTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mOld = {gApplSetup.MASTERDir, gApplSetup.USERMASTERDir, gApplSetup.CONFIGDir};
        gApplSetup.MASTERDir = ZLX_INSTALLED_MASTER_DIR;
        gApplSetup.USERMASTERDir.clear();
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        gMediaKeepNetData = 0;
    }

    void TearDown() override
    {
        gNewNetMedium = 0;
        gApplSetup.MASTERDir = mOld[0];
        gApplSetup.USERMASTERDir = mOld[1];
        gApplSetup.CONFIGDir = mOld[2];
        xvt_app_destroy();
        NetFilesFixture::TearDown();
    }

    static std::vector<char> Media()
    {
        std::vector<char> letters;
        for (int i = 0; i < gMediaList->Count(); ++i)
            letters.push_back(gMediaList->Def(i)->Medium);
        return letters;
    }

    // The types that have a master table of their own in the medium.
    static std::vector<uint16_t> TypesWithMasters(char medium)
    {
        std::vector<uint16_t> types;
        for (int t = 0; t <= gElementMngr->Count(); ++t) {
            const uint16_t typ = uint16_t(t);
            if (!gElementMngr->HasDesc(typ) || !gElementMngr->Get(typ)->HasMasterFile())
                continue;
            const char* master = gElementMngr->Get(typ)->Master();
            if (master && *master && !IsTypeUnusedInMedium(typ, medium) &&
                fs::path(master).extension() != ".DBT")
                types.push_back(typ);
        }
        return types;
    }

    std::vector<fs::path> mOld;
};

// The further water-quality species QUALI2 ... QUALM64, which the node
// master leaves out to stay within the 255 columns of dBASE and shapefile
// readers.
bool IsQualitySpecies(std::string_view name)
{
    return name.size() > 5 && (name.starts_with("QUALI") || name.starts_with("QUALM")) &&
           name.find_first_not_of("0123456789", 5) == std::string_view::npos;
}

TEST_F(InstalledMastersTest, EveryTypeOfEveryMediumFindsAMasterWithTheColumnsTheProgramKeeps)
{
    int checked = 0;
    for (char medium : Media()) {
        for (uint16_t typ : TypesWithMasters(medium)) {
            const CElementDesc* desc = gElementMngr->Get(typ);
            std::string path;
            SearchMasterFile(medium, typ, path);
            ASSERT_FALSE(path.empty()) << "no master " << desc->Master() << " of type " << typ << " in medium "
                                       << medium;
            CDbObj table;
            ASSERT_EQ(0, table.Open(path.c_str(), 1)) << path;
            for (const StaticFldDesc* list : {TypeStaticFlds(typ), TypeResultFlds(typ)})
                for (const StaticFldDesc* f = list; f && f->Name; ++f)
                    if (!IsQualitySpecies(f->Name))
                        EXPECT_GT(table.FldNo(f->Name), 0) << path << " lacks " << f->Name;
            EXPECT_LE(table.FldCount(), 255) << path;
            table.Close();
            ++checked;
        }
    }
    EXPECT_GT(checked, 15 * 60);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(InstalledMastersTest, ACatalogueTypeTakesTheCatalogueOfItsMediumFamily)
{
    const CTypeTableDef* pipeTypes = FindTypeTable("PIPETYPE");
    ASSERT_NE(nullptr, pipeTypes);
    const uint16_t typ = uint16_t(pipeTypes->mOwnTyp);
    const std::pair<char, const char*> cases[] = {
        {'W', "ROHRTYP_WATER.DBF"}, {'R', "ROHRTYP_WATER.DBF"}, {'F', "ROHRTYP_HEATING.DBF"},
        {'G', "ROHRTYP_GAS.DBF"},   {'A', "ROHRTYP_GAS.DBF"},   {'C', "ROHRTYP_HEATING.DBF"},
        {'S', "ROHRTYP.DBF"},
    };
    for (const auto& [medium, file] : cases) {
        std::string path;
        SearchMasterFile(medium, typ, path);
        EXPECT_EQ(file, fs::path(path).filename().string()) << medium;
    }
    // The user's own copy in the configuration directory comes first.
    MakeTable(gApplSetup.CONFIGDir, "ROHRTYP_WATER.DBF", {"DN:N:6:0"}, {});
    std::string path;
    SearchMasterFile('W', typ, path);
    EXPECT_EQ(gApplSetup.CONFIGDir / "ROHRTYP_WATER.DBF", fs::path(path));
}

// A new network of every medium: its own tables from the masters, the
// general parameters with the medium's letter, and the table of every
// further type made from its master when asked for.
TEST_F(InstalledMastersTest, ANewNetworkOfEveryMediumIsMadeFromTheInstallation)
{
    gBatchMode = 1;
    for (char medium : Media()) {
        const std::string name = std::string("NEU") + medium;
        gNewNetMedium = medium;
        ASSERT_EQ(0, CreateNet(name.c_str(), mDir, 0)) << medium;
        EXPECT_EQ(0, CheckNetFiles(name.c_str(), mDir, 0)) << medium;
        const std::string params = zlxtest::ReadDbfWithDbfread(mDir / ("G" + name + ".DBF"));
        EXPECT_NE(std::string::npos, params.find("R " + name + "|" + medium + "|")) << params;
        for (uint16_t typ : TypesWithMasters(medium)) {
            if (gElementMngr->Get(typ)->IsCreatedFromMaster() || !gElementMngr->Get(typ)->HasNetFile())
                continue;
            int overwriteAll = 1;
            ASSERT_EQ(0, NetFileOp(NETOP_FROMMASTER, typ, medium, &overwriteAll, nullptr, {}, name.c_str(), mDir));
            EXPECT_TRUE(fs::exists(NetFileName(typ, name.c_str(), mDir))) << medium << " type " << typ;
        }
    }
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

} // namespace
