// CKyxDbObj: the element table, the most derived table class through which
// the program works with the table of an element type. It keeps one
// description per field number of all layers below (file columns, scene
// fields, cross-referenced fields, calculated and pseudo fields), answers
// every question about a field from that array, finds fields by name
// through a hash index, sends plain fields straight to the cache layers
// and the others through redirection and calculation, stamps changed
// records with the time, the user and an import/export state, and holds the
// field lists and remembered positions of the tabular editor.
#pragma once

#include "SOURCE/tables/CDbCalc.h"
#include "SOURCE/tables/CFldArr.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CDbView;
class CElementMngr;

// Run-time mark of the fields of the marked-field list.
inline constexpr uint32_t FLDMARKED = 0x1000000;
// Origin bits served by the redirection and calculation layers.
inline constexpr uint8_t FLDORIGIN_REDIRECTED = FLDORIGIN_XREF | FLDORIGIN_CALC | FLDORIGIN_CALCXREF | FLDORIGIN_PSEUDO;

class CKyxDbObj : public CDbCalc {
public:
    // Every list may be null; the stamp and user references name the
    // columns that receive the time and the user of a change (LASTMODI and
    // USERNAME); null for none.
    explicit CKyxDbObj(CDefaultFldDef* Defs = nullptr, const IndexDef* Indexes = nullptr,
                       const xRefDef* XRefs = nullptr, const ExtractDef* Calcs = nullptr,
                       const CFldRef* StampRef = nullptr, const CFldRef* UserRef = nullptr);
    // A closed table of the same structure.
    explicit CKyxDbObj(CKyxDbObj& Other);
    ~CKyxDbObj() override;

    [[nodiscard]] int Open(const char* Path, int ReadOnly) override;
    void Close() override;
    [[nodiscard]] int Append(int CopyLast, int NoWrite) override;
    int16_t FldNo(const char* Name) override;
    int FldNoValid(int16_t No, int Quiet) override;
    int FldIsNum(int16_t No, int DateCounts) override;
    int FldIsDate(int16_t No) override;
    char FldTyp(int16_t No) override;
    int FldLen(int16_t No, int DateAsText) override;
    const char* FldName(int16_t No) override;
    int FldCount() override;
    int CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg) override;
    int SetRecBuf(const char* Buffer, int Size) override;
    int GetInt(int16_t No) override;
    int32_t GetLong(int16_t No) override;
    double GetDouble(int16_t No) override;
    char* GetText(int16_t No, char* Buffer) override;
    // The value of number field No as the table stores it, also where the
    // value cache holds it narrower (a float): what leaves the program
    // (exports, written values) keeps every stored digit. A value changed
    // in memory is the cache's. Text: the stored digits of the record.
    double GetExactDouble(int16_t No);
    char* GetExactText(int16_t No, char* Buffer);
    void PutText(int16_t No, const char* Text) override;
    void PutDouble(int16_t No, double Value) override;
    void BuildFldDescs() override;
    int ReSetup(int NoCache) override;
    const char* FldLabel(int16_t No) override;

    // Description No, or null (internal error) out of range.
    OneObjFld* FldDesc(int16_t No);
    OneObjFld* FldDescOfRef(const CFldRef& Ref) { return FldDesc(Ref.FldNo()); }
    // New user fields and calculated fields for all layers; the result of
    // the calculated-field layer's re-setup.
    int ReSetup(const OneObjFld* List, int a, int b, const ExtractDef* Calcs, int NoCache);
    // Writes the change stamp (time, user, import/export state) into the
    // current record.
    void StampRecord();
    // The stamp field of the current record, 0 without one.
    int32_t GetLastModi();
    // The object mode (1: the records belong to graphic objects) and its
    // companion value. 0.
    int SetObjMode(int Mode, int Value)
    {
        mObjMode = Mode;
        mObjModeValue = Value;
        return 0;
    }
    int ObjMode() const { return mObjMode; }
    int ObjModeValue() const { return mObjModeValue; }

    // Remembered editor state.
    CKyxDbObj* SetEdiView(CDbView* View);
    CDbView* EdiView() const { return mEdiView; }
    void SetEdiRec(int32_t Rec) { mEdiRec = Rec; }
    int32_t EdiRec() const { return mEdiRec; }
    void SetEdiFld(int16_t No) { mEdiFld = No; }
    int16_t EdiFld() const { return mEdiFld; }
    void SetSearchFld(int16_t No) { mSearchFld = No; }
    int16_t SearchFld() const { return mSearchFld; }
    void SetReplaceFld(int16_t No) { mReplaceFld = No; }
    int16_t ReplaceFld() const { return mReplaceFld; }
    CFldArr& EdiFlds() { return mEdiFlds; }
    CFldArr& GrafFlds() { return mGrafFlds; }
    CFldArr& MarkedFlds() { return mMarkedFlds; }

    // Field questions of the editor and the element dialogs.
    // The column width: the larger of the field's length and its Text.
    int FldDisplayWidth(int16_t No);
    // The long (help) text of the field's definition, or null.
    const char* FldInfoText(int16_t No);
    // 1 when the user may edit field No.
    int FldIsEditable(int16_t No);
    // 1 when a visible editor field is a cross-referenced field into the
    // table of manager MngrIndex; RecOut gets that table's record.
    int EdiFldsReferToMngr(int16_t MngrIndex, int32_t* RecOut);
    // Fills a field list from the show flags: Which 1 the editor list
    // (FLDSHOWDB), 0 the graphic list (FLDSHOWGRAF); a null List means the
    // table's own list. Source (optional) adds the DEFAULT definitions that
    // apply to the element kind (KindFlags 0x1000, 0x2000, 0x4000) to the
    // list of a closed table.
    static void FillFldList(CKyxDbObj* Table, int Which, CFldArr* List, CElementMngr* Source, uint32_t KindFlags);
    // Takes the descriptions and both field lists of another table, or
    // resets them without one. 0.
    int CopyFldLists(CKyxDbObj* Other);
    // Reads column No of a DBF file into a key table (key text -> first
    // record). The first repeated key is reported through the optional outs
    // when DupRec holds -1: its record, the first record with the key and
    // the text. 0 when the column was read, -1 otherwise.
    static int LoadKeyColumn(AVLSearchTree& Keys, const char* Path, int16_t No, int Keep, int32_t* DupRec,
                             int32_t* DupFirst, char* DupText);

protected:
    uint32_t FldOptions(int16_t No) override;
    void ClearFldMark(int16_t No) override;

private:
    bool InRange(int16_t No);
    bool IsRedirected(int16_t No) const { return (mFields[size_t(No)].Origin & FLDORIGIN_REDIRECTED) != 0; }
    int CountForDescs();
    void FillDescs();
    void AfterWrite(int16_t No);
    void ResolveLists();
    void ApplyMarks();
    void ResetNameIndex();

    CFldArr mEdiFlds;
    CFldArr mGrafFlds;
    CFldArr mMarkedFlds;
    CFldRef mStampRef;
    CFldRef mUserRef;
    CFldRef mImexRef;
    int16_t mSearchFld = 1;
    int16_t mReplaceFld = 1;
    int16_t mEdiFld = 0;
    int32_t mEdiRec = 0;
    // The editor's view of this table. The table deletes it at Close unless
    // an editor window shows it; the window then owns it.
    CDbView* mEdiView = nullptr;
    int16_t mFldCount = 0;
    std::vector<OneObjFld> mFields;
    std::unordered_map<std::string, int16_t> mNameIndex;
    int mInAfterWrite = 0;
    int mObjMode = 0;
    int mObjModeValue = 0;
};
