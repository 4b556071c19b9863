// Objects linked to a field of another object: the link in the object's
// record, the rectangle of the target, and writing a value into the
// target field with its protocol line.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kTxtFieldInvalid = 3927;
constexpr int kTxtTargetInvalid = 3928;
constexpr int kTxtValueSet = 3924;
constexpr int kLogInfo = 0x20000;
constexpr int kLogError = 0x80000;
// The calculation log entry of a value set: an entry without its own
// object class (kind 2) at level 1.
constexpr int kBerLogKind = 2;
constexpr int kBerLogLevel = 1;

// A number text as the table editor takes it: a comma is the decimal
// point; surrounding blanks are allowed, anything else is not a number.
bool ParseWholeNumber(const char* text, double* value)
{
    std::string s = text ? text : "";
    std::replace(s.begin(), s.end(), ',', '.');
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    *value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

// 1 when the link's field is numeric in the target's table.
int TargetFldIsNum(CClientIDEx& link)
{
    CDbHandle db;
    link.TargetDB(db);
    if (!db.Valid())
        return 0;
    const int16_t no = db->CheckFldRef(link.mFld);
    return no > 0 && db->FldIsNum(no, 0) ? 1 : 0;
}

// The stored text without the blanks that pad a fixed-width column.
std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The target is drawn anew unless a time-dependent simulation runs
// without animation.
int RedrawTarget()
{
    return !gQelaActive || gCalcOptions.AnimateOpti ? 1 : 0;
}

} // namespace

float* CObjFieldLinkedObj::CalcRect(float* out)
{
    std::fill(out, out + 4, 0.0f);
    if (!mClientIDEx.IsValid(nullptr, 0))
        return out;
    CGraficObjwDB* target = mClientIDEx.Obj();
    if (target && !target->IsDeleted())
        target->Rect(out);
    return out;
}

int CObjFieldLinkedObj::CleanUp()
{
    mClientIDEx.FreeName();
    return CKyxDrawObj::CleanUp();
}

int CObjFieldLinkedObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!db || !Manager() || !Manager()->mFldMap)
        return -1;
    const int result = mClientIDEx.ReadWriteRec(db, Manager()->mFldMap.get(), write, 0);
    return CKyxDrawObj::ReadWriteRec(write, db) != 0 ? -1 : result;
}

int CObjFieldLinkedObj::SetLinkedFieldValue(const char* text, CLogFile* log)
{
    char self[256] = {};
    Describe(self);
    char line[1024];
    if (!mClientIDEx.IsValid(nullptr, 1)) {
        std::snprintf(line, sizeof line, GetStr1(kTxtTargetInvalid), self, mClientIDEx.Name());
    } else if (!mClientIDEx.IsFldValid(nullptr, 1)) {
        std::snprintf(line, sizeof line, GetStr1(kTxtFieldInvalid), self, mClientIDEx.mFld.Name());
    } else if (double value = 0; TargetFldIsNum(mClientIDEx) && !ParseWholeNumber(text, &value)) {
        // A text that is no number would be stored as 0: refused, the
        // field keeps its value.
        std::snprintf(line, sizeof line, "%s: \"%s\" is no number for the field %s; the field was not changed.",
                      self, text ? text : "", mClientIDEx.mFld.Name());
    } else if (mClientIDEx.SetFldStr(text ? text : "", 1, RedrawTarget()) != 0) {
        std::snprintf(line, sizeof line, "%s: the field %s of %s could not be written.", self,
                      mClientIDEx.mFld.Name(), mClientIDEx.Name());
    } else {
        char target[256] = {};
        char fldName[256] = {};
        char stored[256] = {};
        const char* shownName = mClientIDEx.FldName(fldName);
        std::snprintf(line, sizeof line, GetStr1(kTxtValueSet), self, mClientIDEx.Description(target, sizeof target),
                      shownName ? shownName : mClientIDEx.mFld.Name(),
                      Trimmed(mClientIDEx.GetFldStr(stored)).c_str(), mClientIDEx.FldDesc()->Unit);
        // A field without unit leaves the blank before it at the line's end.
        std::string shown = line;
        shown.erase(shown.find_last_not_of(' ') + 1);
        if (log) {
            log->Printf(kLogInfo, "%s\n", shown.c_str());
            log->Printf(kLogInfo, "\n");
        }
        if (gNetzMngr && IsSEMedium(gNetzMngr->Medium()))
            (void)AddBerLogEntry(kBerLogKind, kBerLogLevel, 0, int(mClientIDEx.mTyp), mClientIDEx.mArrNo, 0, "", 0,
                                 "%s", shown.c_str());
        return 0;
    }
    if (log)
        log->Printf(kLogError, "%s\n", line);
    return -1;
}
