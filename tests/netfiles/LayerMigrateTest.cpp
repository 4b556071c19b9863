// The layer migration on a hand-made older network (python3-dbf): old
// projects and old pipe levels become layers, each pipe gets its layer's
// ID, only used layers are kept, and NEWLAYER makes it run once; read back
// by python3-dbfread.
#include "tests/netfiles/MigrateFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netfiles/LayerMigrate.h"
#include "SOURCE/objects/TemplateTable.h"
#include "SOURCE/tables/FldDefsFile.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kProjFields =
    "TITEL C(40); RALISATION C(40); KENNUNG C(20); AKTIV L; COMMENT1 C(60); COMMENT2 C(60); ID N(6,0); "
    "PARENTID N(6,0); VISIBLE L; LOCKED L; TRANSP L; SONDERABN L; KEEPINMEM L; HIDESCEME L; HIDETOPO L; "
    "AUTOSHOW L; AUTOSCALE1 N(11,0); AUTOSCALE2 N(11,0); FIXEDCOLOR L; COLOR N(6,0); DRAGLOCKED L; "
    "SELLOCKED L; DFAULTMNGR N(4,0); SELCTED L; INFLOW N(14,4); OUTFLOW N(14,4); BOUNDERRP N(6,0); "
    "BOUNDERRX N(6,0); NODECOUNT N(10,0); SUBNTCOUNT N(6,0); CALCERR N(6,0); GROUP C(31)";
constexpr const char* kLayerPipeFields = "ANFNAM C(20); ENDNAM C(20); TYP C(10); PROJEKT C(20); LAYER N(6,0)";

class LayerMigrateTest : public MigrateFixture {
protected:
    void MigratesWithFieldDefs(const std::string& fieldDefs);
    std::string ProjFile() { return gElementMngr->Get(13)->TableFileName("TEST"); }

    // Pipe levels: the third one has the key "HD".
    void SetLevels()
    {
        auto& levels = mNetz->Data()->mOldLeiTyps;
        for (int i = 0; i < 3; ++i) {
            std::snprintf(levels[size_t(i)].Name, sizeof levels[0].Name, "Stufe%d", i + 1);
            std::snprintf(levels[size_t(i)].Code, sizeof levels[0].Code, "%s", i == 2 ? "HD" : i == 1 ? "MD" : "ND");
        }
    }

    // A project record of the master's structure.
    static std::string ProjRow(const char* title, const char* key, int id, int parent = 0)
    {
        return std::string("('") + title + "', '', '" + key + "', True, '', '', " + std::to_string(id) + ", " +
               std::to_string(parent) +
               ", True, False, False, False, False, False, False, False, 0, 0, False, 0, False, False, 0, False, "
               "0, 0, 0, 0, 0, 0, 0, '')";
    }

    // An old network whose projects form a chain: Nord (1) above Ost (5)
    // above Sued (7); one pipe in Ost, one in Sued.
    void OpenProjectTree(const char* pipeFields)
    {
        MakeMasters('W', {{13, kProjFields}});
        SetLevels();
        kit::ClearScriptedAnswers();
        kit::PushScriptedAnswer(0);
        const bool hasLayer = std::string(pipeFields).find("LAYER") != std::string::npos;
        const std::string end = hasLayer ? ", 0)" : ")";
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0)}, {},
                {{"GTEST.DBF", "MEDI C(1); OPTNMETER L; NEWLAYER L", {"('W', True, False)"}},
                 {"STEST.DBF", pipeFields, {"('K1', 'K2', '', 'P3'" + end, "('K2', 'K3', '', 'P2'" + end}},
                 {ProjFile(), kProjFields,
                  {ProjRow("Nord", "P1", 1), ProjRow("Ost", "P2", 5, 1), ProjRow("Sued", "P3", 7, 5)}}});
    }

    // Each project of the table as "key (parent's key)", sorted; no project
    // is its own parent.
    std::vector<std::string> ParentKeys()
    {
        std::map<std::string, std::string> keyById;
        const std::vector<std::string> rows = Rows(ProjFile(), "ID,KENNUNG,PARENTID");
        for (const std::string& row : rows) {
            std::istringstream in(row);
            std::string id, key;
            in >> id >> key;
            keyById[id] = key;
        }
        std::vector<std::string> relations;
        for (const std::string& row : rows) {
            std::istringstream in(row);
            std::string id, key, parent;
            in >> id >> key >> parent;
            EXPECT_NE(id, parent) << "project " << key << " is its own parent";
            relations.push_back(key + " (" + (parent == "0" ? "" : keyById[parent]) + ")");
        }
        std::sort(relations.begin(), relations.end());
        return relations;
    }

    static std::vector<std::string> PipeRows(const char* fields)
    {
        std::vector<std::string> rows = {"('K1', 'K2', '', ''", "('K2', 'K3', 'hd', 'P1'", "('K1', 'K3', 'HD', 'P9'"};
        const bool hasLayer = std::string(fields).find("LAYER") != std::string::npos;
        for (std::string& r : rows)
            r += hasLayer ? ", 0)" : ")";
        return rows;
    }

    void OpenOldLayers(int answer, const char* pipeFields = kLayerPipeFields)
    {
        MakeMasters('W', {{13, kProjFields}});
        SetLevels();
        kit::ClearScriptedAnswers();
        if (answer >= 0)
            kit::PushScriptedAnswer(answer);
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0)}, {},
                {{"GTEST.DBF", "MEDI C(1); OPTNMETER L; NEWLAYER L", {"('W', True, False)"}},
                 {"STEST.DBF", pipeFields, PipeRows(pipeFields)},
                 {ProjFile(), kProjFields, {ProjRow("Nord", "P1", 1), ProjRow("Sued", "P1", 2)}}});
    }
};

TEST_F(LayerMigrateTest, ProjectsAndLevelsBecomeLayers)
{
    OpenOldLayers(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, mNetz->mGenData->NEWLAYER);
    mNetz->CloseNetwork();
    EXPECT_NE(std::string::npos, Trace().find("Migration step MigrateLayers: 1"));
    // Only the layers used: the pipes' level 1, level 4 (TYP = key of the
    // third level, any case) with project P1, and level 4 without project
    // (P9 is no project). A layer joined with a project keeps the
    // project's key; of the two projects with the key P1 only one makes
    // layers.
    std::map<std::string, std::string> idByKey;
    for (const std::string& row : Rows(ProjFile(), "KENNUNG,ID"))
        idByKey[row.substr(0, row.find(' '))] = row.substr(row.find(' ') + 1);
    ASSERT_EQ(3u, idByKey.size());
    const std::string tag = std::string("$") + gElementMngr->Get(LEIMNGR)->IDTag() + "_0";
    for (const std::string& key : {std::string("P1"), std::string("$PIPE_3"), tag})
        ASSERT_EQ(1u, idByKey.count(key)) << key;
    EXPECT_EQ(Rows("STEST.DBF", "LAYER"),
              (std::vector<std::string>{idByKey[tag], idByKey["P1"], idByKey["$PIPE_3"]}));
    // Titles: the type's name and the level's; the type's own layer loses
    // the "all objects" ending.
    const auto titles = Rows(ProjFile(), "KENNUNG,TITEL");
    const std::string typeName = gElementMngr->Get(LEIMNGR)->Name();
    EXPECT_EQ(1, Asked(titles, "$PIPE_3 " + typeName + " Stufe3"));
    EXPECT_EQ(1, Asked(titles, tag + " " + typeName));
    EXPECT_EQ(Rows("GTEST.DBF", "NEWLAYER"), (std::vector<std::string>{"True"}));
    // Run once: the next open leaves the network alone.
    const size_t from = Trace().size();
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    mNetz->CloseNetwork();
    EXPECT_NE(std::string::npos, Trace().find("Migration step MigrateLayers: 0", from));
}

// A pipe table of the old kind without LAYER gets the column from the
// type's field definition, every pipe its layer's ID, and keeps its other
// values: with the pipe type's own definition and with the installation's
// shipped field definitions.
void LayerMigrateTest::MigratesWithFieldDefs(const std::string& fieldDefs)
{
    std::filesystem::create_directories(gApplSetup.MASTERDir);
    std::ofstream(gApplSetup.MASTERDir / "FIELDDEF.INI") << fieldDefs;
    // Read as the type table's build reads them: the definitions, then the
    // template tables' fields over them.
    LoadFieldDefinitions(gElementMngr);
    for (int t = 1; t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t) && gElementMngr->Get(t)->DBIfAny())
            SetTemplateStaticFlds(*gElementMngr->Get(t)->DBIfAny(), GetDefaultFldDefs(t));
    OpenOldLayers(0, "ANFNAM C(20); ENDNAM C(20); TYP C(10); PROJEKT C(20)");
    ASSERT_FALSE(HasFatalFailure());
    mNetz->CloseNetwork();
    EXPECT_NE(std::string::npos, Trace().find("Migration step MigrateLayers: 1"));
    std::map<std::string, std::string> idByKey;
    for (const std::string& row : Rows(ProjFile(), "KENNUNG,ID"))
        idByKey[row.substr(0, row.find(' '))] = row.substr(row.find(' ') + 1);
    const std::string tag = std::string("$") + gElementMngr->Get(LEIMNGR)->IDTag() + "_0";
    EXPECT_EQ(Rows("STEST.DBF", "LAYER"),
              (std::vector<std::string>{idByKey[tag], idByKey["P1"], idByKey["$PIPE_3"]}));
    EXPECT_EQ(Rows("STEST.DBF", "ANFNAM,ENDNAM,TYP,PROJEKT"),
              (std::vector<std::string>{"K1 K2  ", "K2 K3 hd P1", "K1 K3 HD P9"}));
}

TEST_F(LayerMigrateTest, MissingLayerColumnIsAdded)
{
    MigratesWithFieldDefs(std::string("$SECTION ") + gElementMngr->Get(LEIMNGR)->IDTag() +
                          "\n\"LAYER\",N,6,0,,\"Layer\",,0,,\n");
}

TEST_F(LayerMigrateTest, ShippedFieldDefinitionsDefineTheLayerColumn)
{
    std::ifstream shipped(zlxtest::SourceDir() / "res/Master/FIELDDEF.INI");
    ASSERT_TRUE(shipped.good());
    MigratesWithFieldDefs({std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()});
}

TEST_F(LayerMigrateTest, DeclinedLeavesTheNetwork)
{
    OpenOldLayers(1);
    ASSERT_FALSE(HasFatalFailure());
    mNetz->CloseNetwork();
    EXPECT_EQ(Rows("STEST.DBF", "LAYER"), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(Rows("GTEST.DBF", "NEWLAYER"), (std::vector<std::string>{"False"}));
}

// A migration that fails (the pipe table has no LAYER and no definition
// of it) leaves the project list as it was read: the same IDs and parents
// are saved at the close, and NEWLAYER stays false.
TEST_F(LayerMigrateTest, AFailedMigrationKeepsTheProjectList)
{
    OpenProjectTree("ANFNAM C(20); ENDNAM C(20); TYP C(10); PROJEKT C(20)");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, mNetz->mGenData->NEWLAYER);
    mNetz->CloseNetwork();
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("Migration step MigrateLayers: -1"));
    // Told as what it is, not as a program fault.
    EXPECT_NE(std::string::npos, trace.find("kann die Spalte LAYER nicht hinzugef")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("InsertDefaultFldInDBF(theDB")) << trace;
    std::vector<std::string> rows = Rows(ProjFile(), "ID,KENNUNG,PARENTID");
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"1 P1 0", "5 P2 1", "7 P3 5"}));
    EXPECT_EQ(Rows("GTEST.DBF", "NEWLAYER"), (std::vector<std::string>{"False"}));
}

// A migration that succeeds keeps the hierarchy: each layer made of an
// old project (it keeps the project's key) lies under a layer of the old
// parent, and the parents stay in the list though no element uses them.
TEST_F(LayerMigrateTest, TheMigratedLayersKeepTheirParents)
{
    OpenProjectTree(kLayerPipeFields);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, mNetz->mGenData->NEWLAYER);
    mNetz->CloseNetwork();
    EXPECT_NE(std::string::npos, Trace().find("Migration step MigrateLayers: 1"));
    EXPECT_EQ(ParentKeys(), (std::vector<std::string>{"P1 ()", "P2 (P1)", "P2 (P1)", "P3 (P2)"}));
}

TEST_F(LayerMigrateTest, KeysAreJoined)
{
    EXPECT_EQ("$PIPE_3_P1", JoinLayerKey("$PIPE_3", "P1"));
    EXPECT_EQ("$PIPE_3", JoinLayerKey("$PIPE_3", ""));
}

} // namespace
