// The zone list in the configuration files: the list form of 36-byte
// records, each a 32-byte name and the int32 on/off value.
#include "SOURCE/conflists/ZoneList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/StructArrRaw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kRecSize = 36;
constexpr size_t kNameSize = 32;

} // namespace

int CDgStringList::ReadWrite(int Write, CBinFile& File, int32_t Version, int Mode)
{
    RawStructArr list = EmptyRawStructArr(kRecSize, 0);
    if (Write) {
        list.Records.assign(mEntries.size() * kRecSize, 0);
        for (size_t i = 0; i < mEntries.size(); ++i) {
            unsigned char* rec = list.Records.data() + i * kRecSize;
            std::memcpy(rec, mEntries[i].Name, strnlen(mEntries[i].Name, kNameSize));
            std::memcpy(rec + kNameSize, &mEntries[i].Value, sizeof(int32_t));
        }
    }
    if (ReadWriteRawStructArr(Write, File, Version, 0, kRecSize, list, "gSEZoneList") != 0)
        return -1;
    if (Write || Mode == 1)
        return 0;
    std::vector<Entry> read(size_t(list.Count()));
    for (size_t i = 0; i < read.size(); ++i) {
        const unsigned char* rec = list.Records.data() + i * size_t(list.RecSize);
        const size_t take = std::min<size_t>(kNameSize, size_t(list.RecSize));
        std::memcpy(read[i].Name, rec, take);
        if (size_t(list.RecSize) >= kNameSize + sizeof(int32_t))
            std::memcpy(&read[i].Value, rec + kNameSize, sizeof(int32_t));
    }
    if (Mode != 2) {
        mEntries = std::move(read);
        return 0;
    }
    bool existed = false;
    for (const Entry& e : read) {
        if (Find(e.Name) >= 0)
            existed = true;
        else
            mEntries.push_back(e);
    }
    if (existed) {
        char format[512];
        LoadResString(2799, format, sizeof format);
        char text[800];
        std::snprintf(text, sizeof text, format, GetStr1(3227));
        BaseMessage("%s", text);
    }
    return 0;
}
