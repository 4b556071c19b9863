// What the two result readers of the electrical program share: the element
// objects by type and number, the result marks of one reading, the line
// pieces and the record number behind a tag.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

class CGraficObjwDB;
class CKyxObjArr;

namespace qzvres {

inline constexpr size_t kPiece = 4096;
inline constexpr int kRefused = 16;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The result marks of one reading, per element type and object number.
using Marks = std::map<uint16_t, std::vector<char>>;

CKyxObjArr* Objects(uint16_t Typ);
int32_t ObjCount(uint16_t Typ);
const char* TypeText(uint16_t Typ);
CGraficObjwDB* Element(uint16_t Typ, int32_t No);
void Mark(Marks& M, uint16_t Typ, int32_t No);
bool Marked(Marks& M, uint16_t Typ, int32_t No);
// The next piece of a line (at most kPiece - 1 characters), line feed
// removed; false at the end.
bool ReadPiece(std::FILE* F, char* Line);
// The number behind the tag's first character; 0 when there is none.
long TagNumber(const char* Tag);
// The record number of a branch tag of type Typ; 0 (traced) when it names
// no object of that type.
int32_t BranchRecordNo(uint16_t Typ, const char* Tag);
// A node number above the node count: the internal error, true.
bool NodeOutOfRange(long No);
// A refused reading: text 2403 with the code; gives the code.
int Refused(int Code);

} // namespace qzvres
