// Objects linked to a field of another object: the target in the record
// and writing a value into the target field.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/tables/CKyxDbObj.h"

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

// A number text as the table editor takes it: a comma is the decimal
// point; surrounding blanks are allowed, anything else is not a number.
bool ParseWholeNumber(const char* text, double* value)
{
    std::string s = text ? text : "";
    for (char& c : s)
        if (c == ',')
            c = '.';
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

} // namespace

int CObjFieldLinkedObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!db || !Manager() || !Manager()->mFldMap)
        return -1;
    return mClientIDEx.ReadWriteRec(db, Manager()->mFldMap.get(), write, 0);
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
    } else {
        mClientIDEx.SetFldStr(text ? text : "", 1, 1);
        if (log) {
            char target[256] = {};
            std::snprintf(line, sizeof line, GetStr1(kTxtValueSet), self,
                          mClientIDEx.Description(target, sizeof target), mClientIDEx.mFld.Name(), text ? text : "");
            log->Printf(kLogInfo, "%s\n", line);
        }
        return 0;
    }
    if (log)
        log->Printf(kLogError, "%s\n", line);
    return -1;
}
