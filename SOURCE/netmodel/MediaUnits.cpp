// Media-dependent unit placeholders: recognising a placeholder name, the
// texts that stand for them and replacing them in field descriptions.
#include "SOURCE/netmodel/MediaUnits.h"

#include "SOURCE/base/Assert.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kPlaceholders[] = {"StrZuAbfluss", "StrLsm3", "StrLskw", "StrMKm", "StrKnoHoehe",
                                         "StrLPM",       "m3tkw",   "StrMESZ", "HysNo",  "StrPZone"};

// The medium's texts for the placeholders, in the placeholders' order;
// unset until the first refresh of the medium's texts.
std::array<std::optional<std::string>, std::size(kPlaceholders)> gPlaceholderTexts;

} // namespace

int IsUnitPlaceholder(const char* Text, char* Output)
{
    if (!Text)
        return 0;
    for (const char* p : kPlaceholders)
        if (std::strcmp(Text, p) == 0) {
            std::strcpy(Output, Text);
            return 1;
        }
    return 0;
}

void SetUnitPlaceholderText(const char* Placeholder, const char* Text)
{
    for (size_t i = 0; Placeholder && i < std::size(kPlaceholders); ++i)
        if (std::strcmp(Placeholder, kPlaceholders[i]) == 0)
            gPlaceholderTexts[i] = Text ? Text : "";
}

const char* UnitPlaceholderText(const char* Placeholder)
{
    for (size_t i = 0; Placeholder && i < std::size(kPlaceholders); ++i)
        if (std::strcmp(Placeholder, kPlaceholders[i]) == 0 && gPlaceholderTexts[i])
            return gPlaceholderTexts[i]->c_str();
    return "";
}

char* ReplaceUnitPlaceholder(char* Text, int Size)
{
    for (size_t i = 0; Text && Size > 0 && i < std::size(kPlaceholders); ++i) {
        char* At = std::strstr(Text, kPlaceholders[i]);
        if (!At)
            continue;
        if (!gPlaceholderTexts[i])
            return Text;
        const std::string& With = *gPlaceholderTexts[i];
        if (int(With.size()) >= Size) {
            AssertFailed("strlen(ppList[x]) < MaxLen", "KYXMEDIA", __LINE__);
            return Text;
        }
        const size_t Room = size_t(Size) - 1 - size_t(At - Text);
        std::memset(At, 0, Room + 1);
        std::memcpy(At, With.data(), std::min(Room, With.size()));
        return Text;
    }
    return Text;
}
