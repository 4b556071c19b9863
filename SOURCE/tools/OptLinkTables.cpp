// The exchange run's tables: the pipe defects and then the pipes that
// still need the optimiser are written into tables of their master
// structure beside the network, and after the run read back by position
// into the same objects, which then count as exchanged (STATUS true). A
// returned table must hold one record per object sent, with the same
// optimiser identifiers where both carry them, or nothing is read.
#include "SOURCE/tools/OptLink.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

void RemoveQuietly(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
}

constexpr int kTxtTableUnreadable = 3100;
constexpr char kPipeLetter = 'Z';
constexpr char kDefectLetter = 'R';
// The working mark of a pipe that carries an exported defect.
constexpr uint32_t kExportMark = OBJSTATE_AUXBIT1;

CKyxObjArr* Arr(uint16_t typ)
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(typ) : nullptr;
}

int16_t TableFld(CKyxObjArr* arr, const char* name)
{
    CKyxDbObj* db = arr && arr->HasOwnTableFile() ? arr->DB() : nullptr;
    return db && db->HasFile() ? db->FldNo(name) : 0;
}

// The objects of the type that take part in an exchange, by number: those
// neither deleted nor hidden whose STATUS is not yet true, and the pipes
// that carry an exported defect. None without a STATUS field.
std::vector<CGraficObjwDB*> ExchangeObjects(uint16_t typ)
{
    std::vector<CGraficObjwDB*> objs;
    CKyxObjArr* arr = Arr(typ);
    const int16_t status = TableFld(arr, "STATUS");
    if (status <= 0)
        return objs;
    for (int32_t i = 1; i <= arr->Count(); ++i) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(i));
        if (!obj || obj->IsDeleted() || obj->IsStateHidden() || obj->GoToRec() != 0)
            continue;
        const bool exportedDefect = typ == LEIMNGR && (obj->mState & kExportMark);
        if (obj->DB()->GetBoolFld(status) && !exportedDefect)
            continue;
        objs.push_back(obj);
    }
    return objs;
}

// The pipe a defect lies on gets the export mark.
void MarkDefectPipe(CGraficObjwDB* defect)
{
    auto* dep = dynamic_cast<CStrDepObj*>(defect);
    if (CCoreGraficObj* pipe = dep ? dep->Lei() : nullptr)
        pipe->mState |= kExportMark;
}

// An empty table of the type's master structure at `path`: 0 or -1.
int CreateFromMaster(uint16_t typ, const fs::path& path)
{
    const fs::path tmpDir = CalcTempDir();
    const fs::path temp = NetFileName(typ, "TEMP", tmpDir);
    if (temp.empty())
        return -1;
    RemoveQuietly(temp);
    int overwrite = 1;
    if (NetFileOp(NETOP_FROMMASTER, typ, gNetzMngr->Medium(), &overwrite, nullptr, {}, "TEMP", tmpDir) != 0 ||
        !os::PathExists(temp)) {
        TraceMsg(0, "OptWriteTable: no master table of element type %d\n", int(typ));
        return -1;
    }
    const int copied = CopyFileWithProgress(path.c_str(), temp.c_str());
    RemoveQuietly(temp);
    return copied == 0 ? 0 : -1;
}

int OptWriteTable(uint16_t typ, char letter)
{
    const fs::path path = OptExchangePath(letter);
    RemoveQuietly(path);
    if (CreateFromMaster(typ, path) != 0)
        return -1;
    CDbObj table;
    if (table.Open(path.c_str(), 0) != 0)
        return -1;
    for (CGraficObjwDB* obj : ExchangeObjects(typ)) {
        if (obj->GoToRec() != 0 || CopyFldsByName(&table, obj->DB(), 1) != 0) {
            ReportReadWriteError(path.c_str());
            table.Close();
            return -1;
        }
        if (typ == PIPE_DEFECTMNGR)
            MarkDefectPipe(obj);
    }
    const int header = table.WriteHeader();
    table.Close();
    return header == 0 ? 0 : -1;
}

std::string TrimmedText(CDbObj* db, int16_t no)
{
    char text[256] = {};
    if (no > 0)
        db->GetText(no, text);
    TrimBlanks(text);
    return text;
}

// The returned table fits the objects sent: as many records, and the same
// identifier where both sides carry DRUMAXID.
bool TableFits(CDbObj& table, const std::vector<CGraficObjwDB*>& objs)
{
    if (table.RecCount() != int32_t(objs.size())) {
        TraceMsg(0, "OptReadTable: %s holds %d records for %d objects\n", table.Path(), int(table.RecCount()),
                 int(objs.size()));
        return false;
    }
    const int16_t tableId = table.FldNo("DRUMAXID");
    for (size_t i = 0; i < objs.size() && tableId > 0; ++i) {
        const int16_t objId = objs[i]->GoToRec() == 0 ? objs[i]->DB()->FldNo("DRUMAXID") : 0;
        if (objId <= 0 || table.ReadRec(int32_t(i)) < 0)
            continue;
        if (TrimmedText(&table, tableId) != TrimmedText(objs[i]->DB(), objId)) {
            TraceMsg(0, "OptReadTable: record %d of %s belongs to another object\n", int(i) + 1, table.Path());
            return false;
        }
    }
    return true;
}

int ReadRecords(CDbObj& table, const std::vector<CGraficObjwDB*>& objs)
{
    for (size_t i = 0; i < objs.size(); ++i) {
        CGraficObjwDB* obj = objs[i];
        if (obj->GoToRec() != 0 || table.ReadRec(int32_t(i)) < 0 || CopyFldsByName(obj->DB(), &table, 0) != 0)
            return -1;
        obj->DB()->SetBoolFld(obj->DB()->FldNo("STATUS"), 1);
        if (obj->FlushRec() != 0)
            return -1;
        obj->RecordChanged(0);
    }
    return 0;
}

int OptReadTable(uint16_t typ, char letter)
{
    const fs::path path = OptExchangePath(letter);
    CDbObj table;
    if (!os::PathExists(path) || table.Open(path.c_str(), 1) != 0)
        return -1;
    const std::vector<CGraficObjwDB*> objs = ExchangeObjects(typ);
    if (!objs.empty() && (!TableFits(table, objs) || ReadRecords(table, objs) != 0)) {
        table.Close();
        return -1;
    }
    table.Close();
    RemoveQuietly(path);
    return 0;
}

const char* TypeName(uint16_t typ)
{
    const CElementDesc* desc = gElementMngr ? gElementMngr->Get(typ) : nullptr;
    return desc ? desc->Name() : "";
}

} // namespace

fs::path OptExchangePath(char letter)
{
    char name[160];
    std::snprintf(name, sizeof name, "%c%s.Opt", letter, gNetzMngr ? gNetzMngr->NetName() : "");
    return gNetzMngr ? gNetzMngr->NetDir() / name : fs::path(name);
}

int CopyFldsByName(CDbObj* target, CDbObj* source, int append)
{
    if (!target || !source)
        return -1;
    if (append && target->Append(0, 1) != 0)
        return -1;
    char text[256];
    for (int16_t no = 1; no <= source->FldCount(); ++no) {
        const int16_t to = target->FldNo(source->FldName(no));
        if (to > 0)
            target->PutText(to, source->GetText(no, text));
    }
    if (append)
        return target->WriteNewRec();
    return target->Flush() < 0 ? -1 : 0;
}

int32_t OptWriteTables()
{
    if (CKyxObjArr* pipes = Arr(LEIMNGR))
        for (int32_t i = 1; i <= pipes->Count(); ++i)
            if (CCoreGraficObj* pipe = pipes->GetObj(i); pipe && !pipe->IsDeleted() && !pipe->IsStateHidden())
                pipe->mState &= ~kExportMark;
    if (OptWriteTable(PIPE_DEFECTMNGR, kDefectLetter) != 0)
        return -1;
    return OptWriteTable(LEIMNGR, kPipeLetter) != 0 ? -1 : 0;
}

int32_t OptReadTables()
{
    // A run that failed left tables the optimiser did not settle: reading
    // them would mark the objects as exchanged.
    if (GetCalcErrFileState() == 1) {
        TraceMsg(0, "OptReadTables: the optimiser's run failed; nothing is read\n");
        return -1;
    }
    int32_t result = 0;
    for (const auto& [typ, letter] : {std::pair{LEIMNGR, kPipeLetter}, std::pair{PIPE_DEFECTMNGR, kDefectLetter}}) {
        if (OptReadTable(typ, letter) != 0) {
            MessageDlog(GetStr1(kTxtTableUnreadable), TypeName(typ));
            result = -1;
        }
    }
    return result;
}
