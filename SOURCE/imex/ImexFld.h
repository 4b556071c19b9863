// One field of an exchange table: a column of a partner file or of the
// internal element table, bound to an internal column by its field
// reference, with the conversion options of its field definition. Reading
// and writing the value in the storage belong to the partner formats; this
// class holds what every field has, the option accessors, the placeholders
// of the fixed prefix and postfix and the compiled search patterns.
#pragma once

#include "SOURCE/imex/ImexRegex.h"
#include "SOURCE/imex/ImexValueBlock.h"
#include "SOURCE/tables/CFldRef.h"

#include <array>
#include <string>

class CIMEXTable;

inline constexpr int IMEXFLD_PATTERNS = 8;

class CIMEXFld {
public:
    // Optns: the 1128-byte option record of the field definition (not
    // owned; may be null). The patterns are compiled at once.
    CIMEXFld(const CFldRef& Ref, const char* Name, int Typ, int Width, int Decimals, unsigned char* Optns);
    CIMEXFld(const CIMEXFld& Other);
    CIMEXFld& operator=(const CIMEXFld&) = delete;
    virtual ~CIMEXFld() = default;

    // Reads the field of record *Pos into Block (As: the value type wanted);
    // 0 on success.
    virtual int Get(int* /*Pos*/, IMEXValueBlock& /*Block*/, int /*As*/) { return 0; }
    // Writes Block into record *Pos; 0 on success.
    virtual int Put(int* /*Pos*/, IMEXValueBlock& /*Block*/) { return 0; }
    // Same name (ignoring case) and same type.
    virtual int IsSameFld(const CIMEXFld* Other) const;
    virtual CFldRef FldRef() const { return mFldRef; }
    virtual const char* FldName() const { return mName.c_str(); }
    virtual int Typ() const { return mTyp; }
    virtual int Width() const { return mWidth; }
    virtual int Decimals() const { return mDecimals; }
    virtual CIMEXTable* OwnerTable() const { return mOwner; }
    virtual void SetOptns(unsigned char* Optns);
    virtual unsigned char* Optns() const { return mOptns; }
    // The fixed prefix and postfix, placeholders expanded (255 characters
    // at most; empty without options).
    virtual std::string Prefix() const;
    virtual std::string Postfix() const;
    virtual int AppendsValue() const;
    virtual int ConditionFlag() const;
    virtual int IsDateUTC() const;
    virtual int IsUsable() { return 1; }
    virtual void SetFldName(const char* Name) { mName = Name ? Name : ""; }
    virtual void SetTyp(int Typ) { mTyp = Typ; }
    void SetWidth(int Width) { mWidth = Width; }
    virtual void SetOwnerTable(CIMEXTable* Owner) { mOwner = Owner; }
    virtual void SetFldRef(const CFldRef& Ref) { mFldRef = Ref; }

    // The options' switches (0 without options).
    int IsNumberOpt() const;
    int IsDateOpt() const;
    int KeepsExisting() const;
    int SkipsEmpty() const;
    int UsesRegex() const;
    double Factor() const;
    double Offset() const;
    std::string DateFmt() const;
    std::string SearchPattern(int i) const;
    std::string Replacement(int i) const;
    // Compiled pattern i, or null when it is not compiled.
    const CImexRegex* Pattern(int i) const;

    int LongestOverflow() const { return mLongestOverflow; }
    void NoteLength(int Length);
    const std::string& Title() const { return mTitle; }
    const std::string& Unit() const { return mUnit; }
    void SetTitle(const char* Title) { mTitle = Title ? Title : ""; }
    void SetUnit(const char* Unit) { mUnit = Unit ? Unit : ""; }

    // Set once an unknown type in a record-count placeholder was reported;
    // it stays set for the whole run of the program.
    static int sRecCountWarned;

private:
    void CompileRegExps();
    std::string Expand(int At) const;

    std::array<CImexRegex, IMEXFLD_PATTERNS> mPatterns;
    CFldRef mFldRef;
    std::string mName;
    int mTyp;
    int mWidth;
    int mDecimals;
    int mLongestOverflow = 0;
    std::string mTitle;
    std::string mUnit;
    unsigned char* mOptns;
    CIMEXTable* mOwner = nullptr;
};

// Set before every field transfer and read by the partner fields: the
// date value is in UTC; one of the two fields holds a date.
extern int sgImexDateIsUTC;
extern int sgImexFldIsDate;

// Appends New to Existing: the numbers are added, the state bits joined;
// a date overlays the existing text where its characters are not '*',
// any other text is appended.
void AppendValue(IMEXValueBlock& Existing, const IMEXValueBlock& New);
// 1 when Pattern compiles as a regular expression (ignoring case);
// otherwise a trace line and 0.
int CheckRegEx(const char* Pattern);
