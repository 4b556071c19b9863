// The edit hand-over to the running optimiser: one line describing the last
// found object written into a text file of the temporary directory, the
// file renamed for the optimiser to take, and the object refreshed when the
// optimiser signals the end. Beside it the delete command that marks the
// deleted records for the optimiser.
#include "SOURCE/tools/OptLink.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ObjOptStatus.h"

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtFileNotFound = 1341;

struct EditKind {
    uint16_t typ;
    const char* word;
    const char* auxFld; // null: none
};
constexpr EditKind kEditKinds[] = {
    {LEIMNGR, "Str", nullptr},
    {HYSMNGR, "Scu", "ARMAT_ID"},
    {HYDMNGR, "Hyd", "HYD_ID"},
    {PIPE_DEFECTMNGR, "Sca", "DATUM_SCHA"},
};

const EditKind* KindOf(uint16_t typ)
{
    for (const EditKind& kind : kEditKinds)
        if (kind.typ == typ)
            return &kind;
    return nullptr;
}

CGraficObjwDB* LastFoundObj()
{
    if (!gStndMode.LastFoundObj.Valid()) {
        AssertFailed("gStndMode.LastFoundObj.Valid()", __FILE__, __LINE__);
        return nullptr;
    }
    return dynamic_cast<CGraficObjwDB*>(gStndMode.LastFoundObj.GetObj(1));
}

// The trimmed text of the named field of obj's current record; false
// (after the assertion `what`) when the table has no such field.
bool FieldText(CGraficObjwDB* obj, const char* name, const char* what, std::string& out)
{
    const int16_t no = obj->DB()->FldNo(name);
    if (no <= 0) {
        AssertFailed(what, __FILE__, __LINE__);
        return false;
    }
    char text[256] = {};
    obj->DB()->GetText(no, text);
    TrimBlanks(text);
    out = text;
    return true;
}

std::string MapText(CGraficObjwDB* obj, int entry)
{
    char text[256] = {};
    CFldMap* map = obj->Manager()->FldMap();
    CFldRef ref = map ? (*map)[entry] : CFldRef();
    if (obj->DB()->CheckFldRef(ref) > 0)
        obj->GetStr(ref, text);
    TrimBlanks(text);
    return text;
}

// Position 5 of a defect's line: both coordinates and the defect kind,
// each followed by ";". False when the table has no STOER.
bool DefectPart(CGraficObjwDB* obj, std::string& out)
{
    std::string stoer;
    if (!FieldText(obj, "STOER", "stoerFld.GetFldNo(gStndMode.LastFoundObj.Typ())", stoer))
        return false;
    out = MapText(obj, CFldMap::kXPos) + ";" + MapText(obj, CFldMap::kYPos) + ";" + stoer + ";";
    return true;
}

// The line's text; 1 for a type the hand-over does not know, -1 when a
// field is missing.
int EditLine(CGraficObjwDB* obj, std::string& line)
{
    const EditKind* kind = KindOf(obj->MngrIndex());
    if (!kind)
        return 1;
    if (obj->GoToRec() != 0)
        return -1;
    std::string part5;
    if (kind->typ == PIPE_DEFECTMNGR && !DefectPart(obj, part5))
        return -1;
    std::string id;
    std::string aux;
    if (!FieldText(obj, "DRUMAXID", "idFld.GetFldNo(gStndMode.LastFoundObj.Typ())", id))
        return -1;
    if (kind->auxFld && !FieldText(obj, kind->auxFld, "auxFld.GetFldNo(gStndMode.LastFoundObj.Typ())", aux))
        return -1;
    const char status = char(GetOptStatus(obj));
    line = id + ";" + kind->word + ";";
    line += status;
    line += ";" + aux + ";" + part5 + "\n";
    return 0;
}

int WriteEditFile(const fs::path& path, const std::string& line)
{
    std::FILE* f = std::fopen(path.c_str(), "w+t");
    if (!f) {
        ReportFileError(GetStr1(kTxtFileNotFound), path.c_str());
        return -1;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size() && !std::ferror(f);
    if (std::fclose(f) != 0 || !written) {
        ReportReadWriteError(path.c_str());
        return -1;
    }
    return 0;
}

// The selected objects of the type that are neither deleted nor hidden.
std::vector<CKyxDrawObj*> SelectedOf(uint16_t typ)
{
    std::vector<CKyxDrawObj*> objs;
    CKyxObjArr* arr = gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(typ) : nullptr;
    for (int32_t i = 1; arr && i <= arr->Count(); ++i) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(arr->GetObj(i));
        if (obj && obj->Selected() && !obj->IsDeleted() && !obj->IsStateHidden())
            objs.push_back(obj);
    }
    return objs;
}

} // namespace

int32_t OptWriteEditFile()
{
    CGraficObjwDB* obj = LastFoundObj();
    if (!obj)
        return -1;
    std::string line;
    if (const int r = EditLine(obj, line); r != 0)
        return r;
    return WriteEditFile(CalcTempDir() / kOptEditTmpFile, line);
}

int32_t OptHandOverEditFile()
{
    const fs::path from = CalcTempDir() / kOptEditTmpFile;
    const fs::path to = CalcTempDir() / kOptEditFile;
    std::error_code ec;
    fs::remove(to, ec);
    fs::rename(from, to, ec);
    if (ec) {
        TraceMsg(0, "OptHandOverEditFile: %s cannot become %s: %s\n", from.c_str(), to.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}

int32_t OptEditDone()
{
    CGraficObjwDB* obj = LastFoundObj();
    if (!obj)
        return -1;
    obj->RecordChanged(0);
    PopUpTaskWin();
    return 0;
}

void OptDeleteSelected()
{
    for (CKyxDrawObj* defect : SelectedOf(PIPE_DEFECTMNGR)) {
        (void)defect->Delete();
        (void)SetObjOptStatus(defect, "S", 0);
    }
    for (CKyxDrawObj* obj : SelectedOf(LEIMNGR)) {
        if (auto* pipe = dynamic_cast<CLeiObj*>(obj)) {
            (void)pipe->DeleteWithDefects();
            (void)SetObjOptStatus(pipe, "S", 0);
        }
    }
}
