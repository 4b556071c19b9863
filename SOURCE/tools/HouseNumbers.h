// House numbers along pipes: a house number as number and suffix letter,
// the four house-number fields of a pipe (first and last number on the
// right and on the left of the street) read from its record, and where a
// house number lies on a pipe (position in percent of the pipe's length
// and side).
#pragma once

#include <cstdint>

class CDbObj;

// A house number: its number, the upper-case code of its suffix letter
// (0 without one; codes of 64 or below count as none) and whether it was
// given at all.
struct CHausNo {
    int32_t Number = 0;
    int32_t Letter = 0;
    int32_t Valid = 0;

    // Number and letter as given; valid.
    static CHausNo FromNumber(int32_t Number, int Letter);
    // One text such as "12a", "12 a", "(12)": the leading digits, then the
    // first letter or digit after them. Blank texts and texts that begin
    // with "(" are not valid, nor is a number below 1.
    static CHausNo FromText(const char* Text);
    // A number text and a suffix text: the number's integer value and the
    // suffix's first character. Not valid when both are blank, when the
    // number text begins with "(" or when the number is below 1.
    static CHausNo FromTexts(const char* Number, const char* Suffix);

    bool IsEven() const { return Number % 2 == 0; }
};

// Order and equality look at the number first, then at the letter.
bool operator<(const CHausNo& a, const CHausNo& b);
bool operator==(const CHausNo& a, const CHausNo& b);
inline bool operator<=(const CHausNo& a, const CHausNo& b)
{
    return a < b || a == b;
}

// The house-number fields of one pipe: its number in the pipe manager
// and the numbers RBEGNO, LBEGNO, RENDNO, LENDNO in this order; Inverted
// turns the pipe's direction round in a run along its street.
struct CLeiHausNoRec {
    int32_t Pipe = 0;
    CHausNo RBeg, LBeg, REnd, LEnd;
    int32_t Inverted = 0;

    // 1 when any of the four numbers is valid.
    int HasNumber() const;
    // The oriented view: the right and left start and end numbers in the
    // direction of the run.
    const CHausNo& RightStart() const { return Inverted ? LEnd : RBeg; }
    const CHausNo& RightEnd() const { return Inverted ? LBeg : REnd; }
    const CHausNo& LeftStart() const { return Inverted ? REnd : LBeg; }
    const CHausNo& LeftEnd() const { return Inverted ? RBeg : LEnd; }
    // The oriented number of side Right (1 right, 0 left) at the run's
    // start or end, and the column it is stored in.
    CHausNo& Oriented(int Right, int AtEnd);
    const char* OrientedField(int Right, int AtEnd) const;
};

// The column numbers of the four fields in a pipe table (0: missing).
struct LeiHausNoCols {
    int16_t RBeg = 0, LBeg = 0, REnd = 0, LEnd = 0;
};
LeiHausNoCols FindLeiHausNoCols(CDbObj* Table);

// The record of pipe Pipe from the texts of its four fields: each by the
// one-text rule; on each side the greater of begin and end (the end when
// both are equal) takes the letter 'X' when it has none, so that a range
// up to 12 holds 12a to 12w.
CLeiHausNoRec LeiHausNosFromTexts(int32_t Pipe, const char* RBeg, const char* LBeg, const char* REnd,
                                  const char* LEnd);
// The same from the current record of the pipe's table.
CLeiHausNoRec ReadLeiHausNos(CDbObj* Table, const LeiHausNoCols& Cols, int32_t Pipe);

// The position in percent of the pipe's length of house number No in the
// range Start .. End; short ranges pull houses towards the pipe's middle.
float HausNoPosition(const CHausNo& Start, const CHausNo& End, const CHausNo& No, int SameDirection);

// 1 when No lies in the right or the left range of Rec (where both sides
// run the same way, also with the parity of that side's start), with the
// position in percent along the pipe and the side (0 right, 1 left);
// else 0.
int LocateHausNo(const CLeiHausNoRec& Rec, const CHausNo& No, float* Position, int* Side);
