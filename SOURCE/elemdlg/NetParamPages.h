// The network-parameter pages: every field of the network-parameter
// record as a paged form. The fields are sorted into at most 25 groups by
// the group number of their descriptions; a list names the groups and a
// page shows eight fields of the selected group, as check boxes or as text
// fields with their unit. The bitmap helpers of element types stand here
// too.
#pragma once

#include "SOURCE/elemdlg/NParmGroup.h"
#include "SOURCE/objects/ElementDesc.h"
#include "platform/kit/KitTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

class CGenDbAccess;
class CKyxDbObj;


class CFldListPages {
public:
    struct Slot {
        int CtlId = 0;
        int Kind = 0; // 0 check box, 1 text field
        int16_t Fld = 0;
    };

    explicit CFldListPages(CGenDbAccess& access) : mAccess(access) {}

    // Saves the record, sorts the fields into groups and lists them in the
    // dialog's group list (dlg may be NULL_WIN: only the groups are built).
    // -1 when a field's group is beyond 24: the groups collected so far are
    // not listed.
    int Build(WINDOW dlg);
    // Shows page Page of group Group after storing the page shown: 0, or
    // -1 for a group or page out of range.
    int ShowPage(WINDOW dlg, int Group, int Page);
    // Writes the controls of the shown page into the record.
    void StorePage(WINDOW dlg);
    // The dialog's events; 1 when the dialog is to close with OK, 2 with
    // Cancel, else 0.
    int OnControl(WINDOW dlg, int id);

    const CNParmGroup& Group(int i) const { return mGroups[size_t(i)]; }
    int CurGroup() const { return mCurGroup; }
    // The number of groups listed.
    int GroupCount() const { return mGroupCount; }

private:
    CKyxDbObj* Table() const;
    void ShowSlot(WINDOW dlg, int i, int16_t fld);
    void Compact();
    std::string GroupName(const CNParmGroup& g) const;

    CGenDbAccess& mAccess;
    std::array<CNParmGroup, MAXFLDLISTGROUPCOUNT + 1> mGroups;
    std::array<Slot, NPARM_FLDSPERPAGE> mSlots{};
    int mCurGroup = -1;
    int mGroupCount = 0;
};

// Runs dialog 310 on the pages over the accessor's table (its current
// record): the dialog's result (1 OK, 2 Cancel), -1 when it cannot run.
int ShowNetParamPages(CGenDbAccess& access);
// The pages over the parameter table of the running parameter dialog.
int RunNetParamPages(int HelpNo);

// The bitmap of an element type: "BMP" below the master directory, the
// name and ".bmp"; empty when the master directory is not set.
std::filesystem::path ElementBitmapPath(const char* name);
// The transparent colour of element bitmaps, pure blue, in red-green-blue
// byte order (255 in the lowest byte).
uint32_t ElementBitmapTransparent();
