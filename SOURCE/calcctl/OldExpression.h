// Expression texts of the older form kept by networks of earlier versions:
// terms that name an object field ("K1.PRECH"), optionally compared with a
// number or another field, joined by the operator words OR, AND, ELSE, +,
// -, / and *, with parenthesised parts. The parser reads such a text, the
// printer writes it again in the current expression syntax.
#pragma once

#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDbObj;

// The longest old expression text is one less.
inline constexpr size_t EXPR_BUFF_SIZE = 1024;

// One operand of an old expression.
struct OldExprTerm {
    void Clear() { *this = OldExprTerm(); }

    CObjRef mLeftObj;
    CFldRef mLeftFld;
    CObjRef mRightObj;
    CFldRef mRightFld;
    // Position of the comparison among the comparison texts (0 to 5).
    int32_t mCompIndex = 0;
    // The term's own text (a number or a literal right side).
    char mText[252] = {};
    int16_t mWord1 = 0;
    int16_t mWord2 = 0;
    int32_t mValid = 0;
    // The term holds a comparison (a condition's term); its index may be 0.
    bool mHasComparison = false;
};

struct OldExpression;

// An operator index (0 for the first entry) with a term or a sub-expression.
struct OldExprEntry {
    OldExprEntry() = default;
    OldExprEntry(const OldExprEntry& other);
    OldExprEntry& operator=(const OldExprEntry& other);
    OldExprEntry(OldExprEntry&&) noexcept = default;
    OldExprEntry& operator=(OldExprEntry&&) noexcept = default;
    ~OldExprEntry();

    int32_t mOperator = 0;
    std::unique_ptr<OldExprTerm> mTerm;
    std::unique_ptr<OldExpression> mSub;
};

struct OldExpression {
    void Clear()
    {
        mFirst.Clear();
        mEntries.clear();
    }

    OldExprTerm mFirst;
    std::vector<OldExprEntry> mEntries;
};

// The operator word of index 1 to 7; "<### INVALID ###" otherwise.
const char* OldOperatorWord(int32_t index);

// Parses text into expr. withComparison 1 requires one comparison in every
// term (conditions), 0 forbids it (difference expressions). 0, or -1 with
// the reason in error (when given); a text of EXPR_BUFF_SIZE characters or
// more is refused.
int ParseOldExpression(OldExpression& expr, const char* text, std::string* error, int withComparison);
// Writes expr in the current syntax into out; 0 when every term printed as
// a variable or a variable comparison, else the number of terms copied as
// plain text.
int PrintOldExpression(const OldExpression& expr, std::string& out);

// DP := PRECH - PMESS of the current record; empty when PMESS is 0.
// Missing fields are skipped.
void SetPressureDeviation(CDbObj* table);
