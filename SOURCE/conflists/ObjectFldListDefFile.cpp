// The field list in the definitions file (a count and the entries at their
// stored size), adding and merging columns, and the master-file operations
// that need the media's master files.
#include "SOURCE/conflists/ObjectFldListDef.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <cstring>
#include <string>

namespace {

// The oldest list version whose entries are read as stored; older entries
// need a conversion.
constexpr int32_t kNoConversionFrom = 104;

} // namespace

int CObjectFldListDef::ReadWrite(int Write, std::FILE* File, int32_t Version, int StoredSize)
{
    if (Write) {
        if (!WriteLE16(File, int16_t(Count())))
            return -1;
        const size_t bytes = size_t(Count()) * size_t(kObjFldDefSize);
        return bytes == 0 || std::fwrite(mData.data(), 1, bytes, File) == bytes ? 0 : -1;
    }
    int16_t count = 0;
    if (!ReadLE16(File, count) || count < 0 || StoredSize <= 0)
        return -1;
    if (count > 0 && Version < kNoConversionFrom) {
        TraceMsg(0, "%s: converting field definitions of version %d is not available yet\n", mName, int(Version));
        return -1;
    }
    DeleteAll();
    std::array<uint8_t, kObjFldDefSize> bytes{};
    for (int i = 0; i < count; ++i) {
        if (!ReadStoredRecord(File, bytes, size_t(StoredSize)) || AppendData(bytes.data(), 1) != 0)
            return -1;
    }
    return 0;
}

int CObjectFldListDef::AddFld(const char* Desc, const char* Column, char Type, int Width, int Dec)
{
    if (!Column || FindFld(Column, -1, 0) != -1)
        return -1;
    const int i = InsertEntry();
    if (i < 0)
        return -1;
    ObjFldDef e;
    OneObjFld& d = e.Def.Desc;
    d.Ref.Set(Column, 0);
    d.DbTyp = Type;
    d.Len = uint8_t(Width);
    d.Dec = int8_t(Dec);
    std::snprintf(d.Text, 21, "%s", Desc ? Desc : "");
    return SetFld(i, e) == 0 ? i : -1;
}

int CObjectFldListDef::MergeFlds(const CObjectFldListDef& Other)
{
    int added = 0;
    for (int i = 0; i < Other.Count(); ++i) {
        if (FindFld(std::string(Other.StoredName(i)).c_str(), -1, 0) != -1)
            continue;
        // The entry is taken as stored, with every byte the list keeps.
        if (AppendData(Other.Rec(i), 1) != 0)
            break;
        ++added;
    }
    return added;
}

int CObjectFldListDef::ReadFromMasters()
{
    TraceMsg(0, "%s: reading the field definitions from the master files is not available yet\n", mName);
    return -1;
}

int CObjectFldListDef::WriteToMasters()
{
    TraceMsg(0, "%s: writing the field definitions into the master files is not available yet\n", mName);
    return -1;
}

int CObjectFldListDef::InstallFldDescs()
{
    TraceMsg(0, "%s: building the template table's field descriptions is not available yet\n", mName);
    return -1;
}

int CObjectFldListDef::EditDlog()
{
    TraceMsg(0, "%s: the field-list editor is not available yet; closed as cancelled\n", mName);
    gDlgData.Result = 2;
    return gDlgData.Result;
}
