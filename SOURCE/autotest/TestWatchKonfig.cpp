// The watch folder of the automatic tests: its text definitions (one
// line "K;<node>;<measured pressure>" per node), the batch job of the
// export and the watch-folder entry with its settings.
#include "SOURCE/autotest/TestWatchKonfig.h"

#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexBatchRun.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace autotestknf {

namespace {

constexpr int kNodeTyp = 1;
constexpr const char* kNodeTag = "K";

struct TextColumn {
    const char* Field;
    int Typ;
    int Column;
};
// The node's name finds its record; the measured pressure is taken.
constexpr TextColumn kColumns[] = {{"KNAM", IMEXTYPESTRING, 1}, {"PMESS", IMEXTYPENUM, 2}};

// A configuration written again holds each entry once.
void DropNamed(CStructArrDlg& List, const char* Name)
{
    for (int i = List.Count() - 1; i >= 0; --i)
        if (std::strcmp(List.Name(i), Name) == 0)
            (void)List.DeleteEntry(i);
}

template <size_t N>
bool PutPath(char (&Field)[N], const fs::path& Path)
{
    const std::string text = Path.string();
    if (text.size() >= N)
        return false;
    std::snprintf(Field, N, "%s", text.c_str());
    return true;
}

// A text definition of one node table in tagged lines separated by ";":
// an import finds the nodes by name and changes them only (kept, searched,
// none created).
std::string AddTextDefinition(const char* Name)
{
    std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
    imexrec::PutText(conf.data(), IMEXNET_NAME_AT, IMEXNET_SHORT_TEXT, Name);
    imexrec::PutI16(conf.data(), IMEXCONF_KIND_AT, IMEXKIND_TEXT);
    imexrec::PutText(conf.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, ";");
    imexrec::PutI16(conf.data(), IMEXNET_TEXTFORMAT_AT, IMEXNET_FORMAT_TAGGED);
    if (gIMEXConfList->AppendData(conf.data(), 1) != 0)
        return "the import/export list is full";
    const int at = gIMEXConfList->Count() - 1;
    if (gIMEXConfList->CStructArrDlg::InitEntry(at, nullptr) != 0)
        return std::string("the definition ") + Name + " has no table list";
    auto* tables = dynamic_cast<CIMEXTEXTConfig*>(gIMEXConfList->StructArr(at));
    if (tables == nullptr || tables->AppendData(nullptr, 1) != 0 || tables->InitEntry(0, nullptr) != 0)
        return std::string("the definition ") + Name + " has no node table";
    unsigned char* table = tables->Table(0);
    imexrec::PutI16(table, imextext::TAB_TYP_AT, kNodeTyp);
    imexrec::PutText(table, imextext::TAB_TAG_AT, imextext::TAB_TAG_SIZE, kNodeTag);
    unsigned char* options = table + imextext::TAB_OPTIONS_AT;
    imexrec::PutI16(options, imexopt::TABOPT_APPEND_AT, 1);
    imexrec::PutI16(options, imexopt::TABOPT_SEARCH_AT, 1);
    imexrec::PutI16(options, imexopt::TABOPT_DONTCREATE_AT, 1);
    CIMEXTableDef* fields = tables->StructArrOf(0);
    if (fields == nullptr)
        return std::string("the definition ") + Name + " has no field list";
    for (const TextColumn& c : kColumns) {
        if (fields->AppendData(nullptr, 1) != 0)
            return std::string("the definition ") + Name + " takes no field";
        unsigned char* def = fields->FldDef(fields->Count() - 1);
        imexrec::PutI16(def, imextext::FLD_TYP_AT, c.Typ);
        imexrec::PutI16(def, imextext::FLD_START_AT, c.Column);
        imexrec::PutI16(def, imextext::FLD_END_AT, -1);
        imexrec::PutText(def, imextext::FLD_FLDREF_AT, imextext::FLD_FLDREF_NAME_SIZE, c.Field);
    }
    return "";
}

// The batch job: one export of the nodes into the output folder.
std::string AddBatchJob(const fs::path& OutDir)
{
    std::vector<unsigned char> job(IMEXBATCH_REC_SIZE, 0);
    imexrec::PutText(job.data(), 0, 32, kWatchBatchJob);
    if (gImExBatchList.AppendData(job.data(), 1) != 0)
        return "the batch list is full";
    const int at = gImExBatchList.Count() - 1;
    CStructArrDlg* steps =
        gImExBatchList.CStructArrDlg::InitEntry(at, nullptr) == 0 ? gImExBatchList.StructArr(at) : nullptr;
    std::vector<unsigned char> step(IMEXBATCHSTEP_REC_SIZE, 0);
    imexrec::PutI16(step.data(), IMEXBATCH_DIRECTION_AT, IMEXBATCH_EXPORT);
    imexrec::PutText(step.data(), IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE, kWatchExportDef);
    const std::string file = (OutDir / kWatchBatchFile).string();
    if (file.size() >= size_t(IMEXBATCH_FILE_SIZE))
        return "the batch job's file path is too long";
    imexrec::PutText(step.data(), IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE, file.c_str());
    if (steps == nullptr || steps->AppendData(step.data(), 1) != 0)
        return "the batch job takes no step";
    return "";
}

// Imports every file arriving in IN and exports the network's nodes
// under the file's name into OUT; no calculation in between.
std::string AddWatchFolder(const fs::path& Data)
{
    WatchFolder f{};
    std::snprintf(f.Name, sizeof f.Name, "%s", kWatchFolderName);
    f.Active = 1;
    f.JobKind = WATCHJOB_IMPORT;
    f.Export = 1;
    std::snprintf(f.ImportDefName, sizeof f.ImportDefName, "%s", kWatchImportDef);
    std::snprintf(f.ExportDefName, sizeof f.ExportDefName, "%s", kWatchExportDef);
    if (!PutPath(f.Dir, Data / "IN") || !PutPath(f.OutDir, Data / "OUT"))
        return "the watch folder's paths are too long";
    return gZLXWatchFolder->AppendData(&f, 1) == 0 ? "" : "the watch-folder list is full";
}

// The archive base is the online data; the viewer and variant networks
// are its network, the events go out by the batch job.
std::string ApplyWatchSettings(const fs::path& Data)
{
    const fs::path net = Data / "Netz" / "L1_11_13_FU9";
    if (!PutPath(gOptnWatch.WatchFldrBaseDir, Data) || !PutPath(gOptnWatch.SEViewerNetworkPath, net) ||
        !PutPath(gOptnWatch.SEOfflineNetworkPath, net))
        return "the watch-folder settings' paths are too long";
    std::snprintf(gOptnWatch.SEViewerExportEvtName, sizeof gOptnWatch.SEViewerExportEvtName, "%s", kWatchBatchJob);
    gOptnWatch.WatchFldrDoAutoStart = 0;
    return "";
}

} // namespace

fs::path WatchDataDir(const fs::path& dir)
{
    return dir / "IMEX_DATA" / "VOSK" / "ONLINE15";
}

std::string ApplyWatchFolderSetup(const fs::path& dir)
{
    if (gIMEXConfList == nullptr || gZLXWatchFolder == nullptr)
        return "the import/export or watch-folder list is missing";
    const fs::path data = WatchDataDir(dir);
    DropNamed(*gIMEXConfList, kWatchImportDef);
    DropNamed(*gIMEXConfList, kWatchExportDef);
    DropNamed(gImExBatchList, kWatchBatchJob);
    DropNamed(*gZLXWatchFolder, kWatchFolderName);
    for (const char* name : {kWatchImportDef, kWatchExportDef})
        if (std::string error = AddTextDefinition(name); !error.empty())
            return error;
    if (std::string error = AddBatchJob(data / "OUT"); !error.empty())
        return error;
    if (std::string error = AddWatchFolder(data); !error.empty())
        return error;
    return ApplyWatchSettings(data);
}

} // namespace autotestknf
