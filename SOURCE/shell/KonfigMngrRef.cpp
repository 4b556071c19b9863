// Element-type references stored in the lists of configuration files: old
// files stored type codes or shifted indices, newer ones the ID tag.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/KonfigFile.h"

#include <cstdio>

namespace {

constexpr int kTxtUnknownTypeCode = 2818;

// The ID tag of the element type with this type code; null when none.
const char* IDTagOfTypeCode(uint16_t code)
{
    if (gElementMngr == nullptr)
        return nullptr;
    for (int t = 1; t <= gElementMngr->Count(); ++t) {
        const CElementDesc* desc = GetElementDesc(t);
        if (desc != nullptr && desc->TypeCode() == code && desc->IDTag()[0] != '\0')
            return desc->IDTag();
    }
    return nullptr;
}

} // namespace

void ResolveStoredMngrIndex(int write, int32_t version, uint16_t& index, char* name, size_t nameSize)
{
    if (write)
        return;
    if (!VersionAtLeast(version, "3.4") && index > 9)
        index = uint16_t(index + 2);
    if (!VersionAtLeast(version, "5.0")) {
        if (index == 0)
            return;
        if (const char* tag = IDTagOfTypeCode(index)) {
            std::snprintf(name, nameSize, "%s", tag);
            return;
        }
        char format[512];
        LoadResString(kTxtUnknownTypeCode, format, sizeof format);
        char text[600];
        std::snprintf(text, sizeof text, format, int(index));
        BaseMessage("%s", text);
        return;
    }
    index = GetMngrIndex(name, 0);
}
