// The re-import tests' text configurations, built as the configuration
// dialogs store them.
#include "SOURCE/autotest/ReImportConfigs.h"

#include "SOURCE/autotest/ImexTestHelpers.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"

#include <string>
#include <vector>

using namespace imextext;

namespace autotestknf {

namespace {

std::vector<TextConfTable> NodesAndPipes(bool headed)
{
    return {{KNOMNGR, "NODE", headed ? "[KNOTEN]" : "K",
             {{"KNAM", IMEXTYPESTRING}, {"XRECHTS", IMEXTYPENUM}, {"YHOCH", IMEXTYPENUM}}},
            {LEIMNGR, "PIPE", headed ? "[STRECKE]" : "S", {{"ANFNAM", IMEXTYPESTRING}, {"ENDNAM", IMEXTYPESTRING}}}};
}

bool AddFields(CIMEXConfig& tables, int no, const TextConfTable& table)
{
    auto* fields = dynamic_cast<CIMEXTEXTTableFlds*>(tables.StructArr(no));
    if (fields == nullptr)
        return false;
    fields->DeleteAll();
    int column = 1;
    for (const TextConfField& f : table.Fields) {
        if (fields->AppendData(nullptr, 1) != 0)
            return false;
        auto* rec = static_cast<unsigned char*>(fields->Data(fields->Count() - 1));
        PutI16(rec, FLD_TYP_AT, f.Typ);
        PutI16(rec, FLD_START_AT, column++);
        PutI16(rec, FLD_END_AT, -1);
        PutI16(rec, FLD_LINE_AT, 0);
        PutText(rec, FLD_FLDREF_AT, FLD_FLDREF_NAME_SIZE, f.Name);
    }
    return true;
}

bool AddTables(CIMEXConfig& tables, const std::vector<TextConfTable>& list, const std::vector<std::string>& files)
{
    for (size_t t = 0; t < list.size(); ++t) {
        const TextConfTable& table = list[t];
        const int no = AppendImexConfTable(tables);
        if (no < 0)
            return false;
        unsigned char* rec = tables.Table(no);
        PutText(rec, 0, TAB_IDTAG_SIZE, table.IdTag);
        PutI16(rec, TAB_TYP_AT, table.Mngr);
        PutI16(rec, TAB_LINES_AT, 1);
        PutI32(rec, TAB_RECCOUNT_AT, -1);
        PutText(rec, TAB_TAG_AT, TAB_TAG_SIZE, table.Tag);
        PutText(rec, TAB_IDTAG_AT, TAB_IDTAG_SIZE, table.IdTag);
        if (t < files.size())
            PutText(rec, TAB_FILE_AT, TAB_FILE_SIZE, files[t]);
        if (!AddFields(tables, no, table))
            return false;
    }
    return true;
}

} // namespace

bool AddTextConfig(const char* name, int layout, const std::vector<TextConfTable>& list,
                   const std::vector<std::string>& files)
{
    std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
    PutText(rec.data(), IMEXNET_NAME_AT, IMEXNET_SHORT_TEXT, name);
    PutText(rec.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, ";");
    PutText(rec.data(), IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT, ".");
    PutText(rec.data(), IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT, "\"");
    PutText(rec.data(), IMEXNET_TABLESEP_AT, IMEXNET_LONG_TEXT, "----");
    PutI16(rec.data(), IMEXNET_TEXTFORMAT_AT, layout);
    PutI16(rec.data(), IMEXCONF_KIND_AT, IMEXKIND_TEXT);
    // The processing after the import reorganises the new network and
    // opens it.
    PutI16(rec.data(), IMEXNET_POSTPROCESS_AT, 1);
    auto* tables = dynamic_cast<CIMEXConfig*>(ReplaceImexConf(name, rec));
    return tables != nullptr && AddTables(*tables, list, files);
}

bool AddNodePipeTextConfig(const char* name, int layout, bool withPipes, const std::vector<std::string>& files)
{
    std::vector<TextConfTable> list = NodesAndPipes(layout == IMEXNET_FORMAT_HEADED);
    if (!withPipes)
        list.pop_back();
    return AddTextConfig(name, layout, list, files);
}

bool AddReImportConfigs()
{
    return gIMEXConfList != nullptr && AddNodePipeTextConfig(kReImportTagged, IMEXNET_FORMAT_TAGGED) &&
           AddNodePipeTextConfig(kReImportHeaded, IMEXNET_FORMAT_HEADED) &&
           AddNodePipeTextConfig(kReImportSeparated, IMEXNET_FORMAT_SEPARATED);
}

} // namespace autotestknf
