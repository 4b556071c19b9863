// Field-content selection lists: fields that hold a code (a letter, a
// small number, a short key, a catalogue key or the name of another
// object's field) show the code's text, offer the possible values for a
// choice and react when the value changes. Every list is registered once
// in the list registry; a field is served by the first registered list
// that matches it.
//
// Text buffers handed to the lists hold 256 bytes in the program's code
// page. Record numbers are passed as record + 1 (0: no record).
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CClientIDEx;

inline constexpr int MAXNEWDATLIST = 32;
inline constexpr int FLDCONTENT_TEXTSIZE = 256;

class CFldContentSelList {
public:
    virtual ~CFldContentSelList() = default;
    // Whether this list serves field fld of type (flag: the caller's extra
    // argument).
    virtual bool Matches(int type, int16_t fld, int32_t recPlus1, int flag) = 0;
    // Lets the user choose a value; text is the value in and out, and
    // gDlgData.Result is 1 when a value was chosen.
    virtual void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) = 0;
    // Replaces a stored value by its display text; false when the value is
    // not known.
    virtual bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) = 0;
    // The follow-up after a change of the value; nothing here.
    virtual bool ValueChanged(int /*type*/, int16_t /*fld*/, int32_t /*recPlus1*/, const char* /*text*/,
                              int /*fromChoice*/, int /*extra*/)
    {
        return false;
    }
    virtual int TextBase() const { return 0; }
    // 0-terminated key list, null when the stored value is a number.
    virtual const int32_t* Keys() const { return nullptr; }
    virtual int KeyOffset() const { return 0; }
};

// A field served by a list: the field, its element type and, optionally,
// the media (by letter) for which the entry applies.
struct FldContentEntry {
    CFldRef mFld;
    int16_t mTyp = 0;
    std::function<int(char)> mMedium;
};

// A list of texts numbered from the text base; the stored value is a key
// letter (with keys) or a number.
class CStdFldContentSelList : public CFldContentSelList {
public:
    CStdFldContentSelList(int textBase, int titleText, std::vector<int32_t> keys, int keyOffset,
                          std::vector<FldContentEntry> entries);
    bool Matches(int type, int16_t fld, int32_t recPlus1, int flag) override;
    void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) override;
    bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) override;
    int TextBase() const override { return mTextBase; }
    const int32_t* Keys() const override { return mKeys.empty() ? nullptr : mKeys.data(); }
    int KeyOffset() const override { return mKeyOffset; }

protected:
    // The key of a stored value (before the key offset).
    int32_t KeyOfText(const char* text) const;

    int32_t mTextBase = 0;
    int32_t mTitleText = 0;
    std::vector<int32_t> mKeys; // with its terminating 0, or empty
    int32_t mKeyOffset = 0;
    std::vector<FldContentEntry> mEntries;
};

// Keys that are strings, matched without regard to case.
class CStringKeyFldContentSelList : public CStdFldContentSelList {
public:
    CStringKeyFldContentSelList(int textBase, std::vector<std::string> keys, std::vector<FldContentEntry> entries);
    void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) override;
    bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) override;

private:
    std::vector<std::string> mStrKeys;
};

// The federal states of the gas load profiles: the stored code shows the
// state's name.
class CBundesLandSelList : public CStdFldContentSelList {
public:
    explicit CBundesLandSelList(std::vector<FldContentEntry> entries);
    void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) override;
    bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) override;
};

// An event's value field uses the list of the field the event targets.
class CEventTargetFldContentSelList : public CFldContentSelList {
public:
    bool Matches(int type, int16_t fld, int32_t recPlus1, int flag) override;
    void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) override;
    bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) override;
};

// The FIELD column of an element that refers to another object holds the
// name of one of that object's fields; the list offers them.
class CObjFldSelAsContentList : public CEventTargetFldContentSelList {
public:
    explicit CObjFldSelAsContentList(int16_t typ) : mTyp(typ) {}
    bool Matches(int type, int16_t fld, int32_t recPlus1, int flag) override;
    void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) override;
    bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) override;

protected:
    int16_t mTyp = 0;
};

// The same for result points, with the general network parameters of every
// project as possible targets.
class CGENResFldList : public CObjFldSelAsContentList {
public:
    explicit CGENResFldList(int16_t typ) : CObjFldSelAsContentList(typ) {}
    void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) override;
    bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) override;
};

// Fields served by a catalogue table: its tag fields and, where the caller
// allows them, its dependent fields.
class CTableDefFldList : public CFldContentSelList {
public:
    bool Matches(int type, int16_t fld, int32_t recPlus1, int flag) override;
    void Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra) override;
    bool ToText(int type, int16_t fld, int32_t recPlus1, char* text) override;
    bool ValueChanged(int type, int16_t fld, int32_t recPlus1, const char* text, int fromChoice,
                      int extra) override;
};

// The registry. BuildContentLists fills it in its fixed order (it must be
// empty); FreeContentLists destroys every list.
void BuildContentLists();
void FreeContentLists();
// Registers one list; false (internal error) when the registry is full.
bool RegisterContentList(std::unique_ptr<CFldContentSelList> list);
int ContentListCount();
CFldContentSelList* ContentListAt(int index);

// The first list that serves the field (its index in outIndex, may be
// null), or null; type and field are checked first.
CFldContentSelList* FindContentList(int type, int32_t recPlus1, int16_t fld, int extra, int* outIndex);
// 1 when a list serves field fld of record rec (from 0; -1 none); unless
// testOnly that list's choice runs on text.
int ChooseFldContent(int type, int32_t rec, int16_t fld, char* text, int testOnly, int extra);

// The object reference held in record rec (from 0) of type's table, or
// false: the reference must be valid, its field too unless anyField, and
// it must not name an event.
bool GetRefClientID(int type, int32_t rec, int anyField, int needField, CClientIDEx& out);
