// The layer dialog's edits of single layers: the key of a new layer, new,
// copied, edited and deleted layers, and switching layers by their
// realisation date.
#include "SOURCE/elemdlg/LayerDlog.h"
#include "SOURCE/elemdlg/LayerDlogRows.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/elemdlg/LayerProps.h"
#include "SOURCE/tables/Dbf.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/OwnerRows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtInvalidDate = 3235;
constexpr uint32_t kLastKey = 0xFFFF;
constexpr const char* kCopySuffix = " copy";

bool KeyUsed(uint32_t key)
{
    const std::vector<CProjectRec>& list = LayerEditList(0);
    const auto id = uint16_t(key);
    return LayerWorkMap().FindID(id) || LayerWorkSnapshot().FindID(id) ||
           std::any_of(list.begin(), list.end(), [id](const CProjectRec& r) { return r.mID == id; });
}

bool IsBlankText(const char* text)
{
    return std::strspn(text, " ") == std::strlen(text);
}

// The day number of a date text, 0 when it is no valid date.
int32_t DayOfDateText(const char* text)
{
    // The whole text, with room for the eight digits the date becomes.
    std::string buf(text);
    buf.resize(std::max<size_t>(buf.size(), 8) + 1);
    if (DateTextToDbfEx(buf.data(), buf.size(), 1, nullptr) != 0)
        return 0;
    return dbfdayno(buf.c_str());
}

} // namespace

uint16_t NewLayerKey()
{
    const uint32_t start = std::max({uint32_t(LayerWorkMap().NextFreeID()), uint32_t(LayerWorkSnapshot().NextFreeID()), 1u});
    for (uint32_t key = start; key <= kLastKey; ++key)
        if (!KeyUsed(key))
            return uint16_t(key);
    // The keys count in 16 bits and 0 means "no layer": never wrap to it.
    for (uint32_t key = 1; key < start; ++key)
        if (!KeyUsed(key))
            return uint16_t(key);
    return 0;
}

std::string& LayerActivationDate()
{
    static std::string date;
    return date;
}

int ActivateLayersByDate(const std::string& dateText, WINDOW list)
{
    if (IsBlankText(dateText.c_str()))
        return 0;
    const int32_t day = DayOfDateText(dateText.c_str());
    if (day <= 0) {
        MessageDlog(GetStr1(kTxtInvalidDate), dateText.c_str());
        return -1;
    }
    std::vector<CProjectRec>& editList = LayerEditList(0);
    for (size_t i = 0; i < editList.size(); ++i) {
        CProjectRec& rec = editList[i];
        if (IsBlankText(rec.mRealisation))
            continue;
        const int32_t realised = DayOfDateText(rec.mRealisation);
        if (realised <= 0)
            continue;
        rec.mFlags = SetFlagBit(SetFlagBit(rec.LoadFlags(), PRJ_VISIBLE, day >= realised), PRJ_ACTIVE, day >= realised);
        if (list != NULL_WIN && int(i) < xvt_list_count_all(list))
            kit::RedrawOwnerRow(list, int(i));
    }
    return 0;
}

int EditLayerAt(WINDOW list, size_t index, bool isNew)
{
    std::vector<CProjectRec>& editList = LayerEditList(0);
    if (index >= editList.size())
        return 0;
    if (!EditLayerProperties(editList[index])) {
        // A new or copied layer the user cancelled leaves no trace.
        if (isNew)
            editList.erase(editList.begin() + std::ptrdiff_t(index));
        return 0;
    }
    const CProjectRec edited = editList[index];
    editList.erase(editList.begin() + std::ptrdiff_t(index));
    editList.push_back(edited);
    FillLayerList(list, edited.mTitle, 0);
    if (CProjectRec* kept = LayerWorkMap().FindID(edited.mID))
        *kept = edited;
    else
        (void)LayerWorkMap().Insert(edited);
    return 1;
}

int NewLayer(WINDOW list, const CProjectRec* copyOf)
{
    const uint16_t key = NewLayerKey();
    if (key == 0) {
        MessageDlog("No free layer key below 65536 is left: no new layer can be made.");
        return 0;
    }
    CProjectRec rec;
    if (copyOf) {
        rec = *copyOf;
        const size_t room = sizeof rec.mTitle - 1 - std::min(std::strlen(rec.mTitle), sizeof rec.mTitle - 1);
        std::strncat(rec.mTitle, kCopySuffix, room);
    }
    rec.mID = key;
    std::snprintf(rec.mKey, sizeof rec.mKey, "$%04d", int(key));
    LayerEditList(0).push_back(rec);
    return EditLayerAt(list, LayerEditList(0).size() - 1, true);
}

void DeleteLayerAt(WINDOW list, size_t index)
{
    std::vector<CProjectRec>& editList = LayerEditList(0);
    if (index >= editList.size())
        return;
    (void)LayerWorkMap().Erase(editList[index].mID);
    std::string next = index + 1 < editList.size() ? editList[index + 1].mTitle : "";
    editList.erase(editList.begin() + std::ptrdiff_t(index));
    FillLayerList(list, next.empty() ? nullptr : next.c_str(), 0);
}
