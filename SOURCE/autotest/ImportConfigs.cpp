// The import tests' configurations: the nodes and pipes of the data
// files, one text configuration per list name; the multi-file rows read
// each table from a file of its own in the test directory; the MapInfo
// row reads its pipes and nodes from MIF/MID pairs whose files the import
// asks for; the row of measured values reads them into the measured-data
// table; the ODBC row reads the tables of its database through the test
// run's data source.
#include "SOURCE/autotest/ImportConfigs.h"

#include "SOURCE/autotest/ImexTestHelpers.h"
#include "SOURCE/autotest/ReImportConfigs.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/OdbcLinks.h"
#include "SOURCE/imex/OdbcLogin.h"

#include <cstdio>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace autotestknf {

namespace {

struct ImportConf {
    const char* Name;
    int Layout;
    bool WithPipes;
    // The tables' own files below IMEX_DATA, "%s" the table ("nodes",
    // "pipes"); null for a configuration whose file the import asks for.
    const char* Files = nullptr;
};

constexpr ImportConf kImportConfigs[] = {
    {"Text W1", IMEXNET_FORMAT_TAGGED, true},
    {"Files W2", IMEXNET_FORMAT_FILES, true, "files_w2/w2_%s.txt"},
    {"Logger W4", IMEXNET_FORMAT_TAGGED, true},
    {"Logger W5", IMEXNET_FORMAT_TAGGED, true},
    {"Logger W6", IMEXNET_FORMAT_TAGGED, true},
    {"Csv F7", IMEXNET_FORMAT_TAGGED, true},
    {"Csv F8", IMEXNET_FORMAT_TAGGED, true},
    {"Gis D10", IMEXNET_FORMAT_TAGGED, true},
    {"Text W14", IMEXNET_FORMAT_TAGGED, true},
    {"Text W15", IMEXNET_FORMAT_TAGGED, true},
    {"Text W16", IMEXNET_FORMAT_TAGGED, true},
    {"Text W17", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 pipes", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 houses", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 meters", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 valves", IMEXNET_FORMAT_TAGGED, true},
    {"Gis W18 hydrants", IMEXNET_FORMAT_TAGGED, true},
};

// The MapInfo configuration: its pipes' end names and its nodes' names
// from the MID columns of the same names, their positions from the MIF
// objects; the files' stored names are proposed when the import asks.
constexpr const char* kMifConfig = "Mif G3";

struct MifTable {
    uint16_t Mngr;
    const char* File;
    std::vector<const char*> Columns;
};

bool AddMifConfig(const fs::path& dir)
{
    std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
    imexrec::PutText(rec.data(), IMEXNET_NAME_AT, IMEXNET_SHORT_TEXT, kMifConfig);
    imexrec::PutI16(rec.data(), IMEXCONF_KIND_AT, IMEXKIND_MAPINFO);
    imexrec::PutI16(rec.data(), IMEXNET_POSTPROCESS_AT, 1);
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(ReplaceImexConf(kMifConfig, rec));
    if (tables == nullptr)
        return false;
    const MifTable list[] = {{LEIMNGR, "mif_g3/g3_pipes.mif", {"ANFNAM", "ENDNAM"}},
                             {KNOMNGR, "mif_g3/g3_nodes.mif", {"KNAM"}}};
    for (const MifTable& table : list) {
        const int no = AppendImexConfTable(*tables);
        if (no < 0)
            return false;
        imexrec::PutI16(tables->Table(no), IMEXTABLE_TYP_AT, table.Mngr);
        tables->SetPartnerFile(no, (dir / "IMEX_DATA" / table.File).c_str());
        auto* fields = dynamic_cast<CIMEXDBFFields*>(tables->StructArr(no));
        if (fields == nullptr)
            return false;
        for (const char* column : table.Columns) {
            if (fields->AppendData(nullptr, 1) != 0)
                return false;
            unsigned char* def = fields->FldDef(fields->Count() - 1);
            imexrec::PutText(def, 0, imexopt::FLDREF_NAME_SIZE, column);
            imexrec::PutText(def, IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE, column);
        }
    }
    return true;
}

// The configuration of the measured values: one file of values, each line
// a measuring point's name, the time and the value.
constexpr const char* kValuesConfig = "Values F*9";
constexpr const char* kValuesFile = "measure_f/f9_values.txt";

bool AddValuesConfig(const fs::path& dir)
{
    const std::vector<TextConfTable> tables = {
        {MEASUREDATAMNGR, "MEASUREDATA", "M",
         {{"NAME", IMEXTYPESTRING}, {"TIME", IMEXTYPESTRING}, {"VALUE", IMEXTYPENUM}}}};
    return AddTextConfig(kValuesConfig, IMEXNET_FORMAT_FILES, tables, {(dir / "IMEX_DATA" / kValuesFile).string()});
}

// The ODBC configuration of the ODBC row: the database's tables NODES and
// PIPES, their columns read into the fields of the same names.
constexpr const char* kOdbcConfig = "Odbc W13";

struct OdbcTable {
    uint16_t Mngr;
    const char* IdTag;
    const char* Source;
    std::vector<const char*> Columns;
};

// Places in the table and field records of an ODBC configuration.
constexpr int kOdbcSourceTableAt = 38;
constexpr size_t kOdbcSourceTableSize = 64;
constexpr int kOdbcIdTagAt = 1126;
constexpr size_t kOdbcIdTagSize = 16;
constexpr int kOdbcFldRefAt = 656;
constexpr size_t kOdbcFldRefSize = 32;

bool AddOdbcFields(CIMEXODBCConfig& tables, int no, const OdbcTable& table)
{
    auto* fields = dynamic_cast<CIMEXODBCTableFlds*>(tables.StructArr(no));
    if (fields == nullptr)
        return false;
    int16_t index = 1;
    for (const char* column : table.Columns) {
        if (fields->AppendData(nullptr, 1) != 0)
            return false;
        unsigned char* def = fields->FldDef(fields->Count() - 1);
        imexrec::PutText(def, ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE, column);
        imexrec::PutText(def, kOdbcFldRefAt, kOdbcFldRefSize, column);
        imexrec::PutI16(def, ODBCFLD_INDEX_AT, index++);
    }
    return true;
}

bool AddOdbcConfig()
{
    std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
    imexrec::PutText(rec.data(), IMEXNET_NAME_AT, IMEXNET_SHORT_TEXT, kOdbcConfig);
    imexrec::PutI16(rec.data(), IMEXCONF_KIND_AT, IMEXKIND_ODBC);
    imexrec::PutText(rec.data(), IMEXNET_ODBC_DSN_AT, IMEXNET_ODBC_LOGIN_SIZE, kImportTestDsn);
    imexrec::PutI16(rec.data(), IMEXNET_POSTPROCESS_AT, 1);
    auto* tables = dynamic_cast<CIMEXODBCConfig*>(ReplaceImexConf(kOdbcConfig, rec));
    if (tables == nullptr)
        return false;
    const OdbcTable list[] = {{KNOMNGR, "NODE", "NODES", {"KNAM", "XRECHTS", "YHOCH"}},
                              {LEIMNGR, "PIPE", "PIPES", {"ANFNAM", "ENDNAM"}}};
    for (const OdbcTable& table : list) {
        const int no = AppendImexConfTable(*tables);
        if (no < 0)
            return false;
        unsigned char* t = tables->Table(no);
        imexrec::PutI16(t, IMEXTABLE_TYP_AT, table.Mngr);
        imexrec::PutText(t, kOdbcIdTagAt, kOdbcIdTagSize, table.IdTag);
        imexrec::PutText(t, kOdbcSourceTableAt, kOdbcSourceTableSize, table.Source);
        if (!AddOdbcFields(*tables, no, table))
            return false;
    }
    return true;
}

std::vector<std::string> TableFiles(const fs::path& dir, const ImportConf& conf)
{
    if (conf.Files == nullptr)
        return {};
    std::vector<std::string> files;
    for (const char* table : {"nodes", "pipes"}) {
        char name[256];
        std::snprintf(name, sizeof name, conf.Files, table);
        files.push_back((dir / "IMEX_DATA" / name).string());
    }
    return files;
}

} // namespace

bool AddImportConfigs(const fs::path& dir)
{
    if (gIMEXConfList == nullptr)
        return false;
    for (const ImportConf& conf : kImportConfigs)
        if (!AddNodePipeTextConfig(conf.Name, conf.Layout, conf.WithPipes, TableFiles(dir, conf)))
            return false;
    return AddMifConfig(dir) && AddValuesConfig(dir) && AddOdbcConfig();
}

} // namespace autotestknf
