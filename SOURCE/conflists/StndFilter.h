// Standard filters: named sets of the table editor's five filter
// conditions for one element type, kept for the run and in the
// configuration files, stored from and applied to the table editor.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <cstdint>
#include <string>

// The stored filter record of 1790 bytes: the five conditions (314 bytes
// each) at 0, the element type (int16) at 1570, the name (32 bytes) at
// 1572, the five column references (32-byte name, int16 number) at 1604
// and the element type's IDTag (16 bytes) at 1774.
namespace stndfilter {
inline constexpr int RecSize = 1790;
inline constexpr int CondCount = 5;
inline constexpr size_t TypeAt = 1570;
inline constexpr size_t NameAt = 1572;
inline constexpr size_t RefsAt = 1604;
inline constexpr size_t RefSize = 34;
inline constexpr size_t IDTagAt = 1774;
inline constexpr size_t IDTagSize = 16;
// The bytes behind the conditions: type, name, references and IDTag.
inline constexpr size_t TailSize = 220;
// The stored record size of configuration files before version 5.0.
inline constexpr int OldRecSize = 238;
} // namespace stndfilter

// The list of standard filters (sorted, unique names, no edit area: OK or
// a double click applies the selected filter and closes the list).
class CStndFilter : public CStructArrDlg {
public:
    CStndFilter();
    const char* Name(int No) override;
    // Every user may change the filters.
    int IsProtected() override { return 0; }

    // Before version 5.0 the block holds the count and records of 238
    // bytes; later blocks are read by the list framework. 0 or -1.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version) override;
    // The records at their stored size (238 before version 5.0), each
    // brought to the current layout, its element type taken again from
    // its IDTag. 0 or -1.
    [[nodiscard]] int ReadWriteArr(int Write, CBinFile& File, int32_t Version, int StoredRecSize) override;
    // The element type of entry i from its IDTag (0: unknown).
    int MngrIndex(int i);
    // With a known type: each named column reference resolved against it,
    // each reference's number into its condition's column.
    void ResolveFldRefs(int i);
    // Each condition's column (with a known type) as its reference by
    // name; an empty reference for a condition without column.
    void StoreFldRefs(int i);
    // A new filter from the editor's current conditions and the current
    // editor's element type; refused (text 3540, -1) while the editor's
    // filter shows only the selection.
    int InitEntry(int No, const char* NewName) override;
    // The name of a new filter (text 1664, at most 30 characters); empty
    // when cancelled.
    const char* NormalizeName(const char* Name) override;
    // The condition dialog over the five conditions of a filter of a known
    // type: 1 when they changed.
    int EditEntry(int No) override;
    // Applies filter No to the table editor of its type (fromButton21: the
    // third condition's Opt 1, else 0). 0, or -1 for an unknown type or
    // without editor window. While the filter dialog picks a filter, only
    // the name goes to it (0).
    int UseEntry(int No, int fromButton21);
    int RefuseSelection(int No) override;
    // The description of the selected filter, the buttons that need a
    // filter with a column, the apply button 21.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;

private:
    unsigned char* Rec(int i) { return static_cast<unsigned char*>(Data(i)); }
    bool HasResolvedRef(int i);
    std::string Description(int i);
    std::string mNewName;
};

// Runs the standard-filter list modally without title.
void OpenStndFilterList();
