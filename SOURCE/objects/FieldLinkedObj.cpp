// Objects linked to a field of another object: the target in the record
// and writing a value into the target field.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <cstdio>

namespace {

constexpr int kTxtFieldInvalid = 3927;
constexpr int kTxtTargetInvalid = 3928;
constexpr int kTxtValueSet = 3924;
constexpr int kLogInfo = 0x20000;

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
        log->Printf(kLogInfo, "%s\n", line);
    return -1;
}
