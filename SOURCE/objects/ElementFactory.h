// The element factory: the class of the objects of a class code (1001 ..
// 1101), the size of one object, and the construction of objects of that
// class in a range of slots of an object array.
#pragma once

#include "SOURCE/base/MngrNumbers.h"

#include <cstdint>
#include <memory>

class CKyxDrawObj;
class CKyxObjArr;

// The node-class switch: 1 makes class code 1001 a CKnoObj, 0 a CPwrBusObj
// (the electric networks' node). Opening a network sets it, closing clears it.
extern int gUseKnoObjClass;
// Sets the switch for a network of this medium (1 unless electric) or, with
// open 0, clears it; then refreshes the object sizes of every type.
void SetNodeClassForMedium(int open, char Medium);

// The size in bytes of one object of the code's class; an invalid code
// reports "Case Invalid" and gives 0.
int32_t ElementObjSize(uint16_t TypeCode);
// A new object of the code's class owned by Arr; null ("Case Invalid")
// for an invalid code.
std::unique_ptr<CKyxDrawObj> MakeElement(uint16_t TypeCode, CKyxObjArr* Arr);
// Constructs one object of the code's class in each slot First ..
// ArrCount() - 1 of Arr; positions in the picture-point and picture arrays
// get the raw flag. An invalid code constructs nothing. Gives 0.
int ConstructElements(uint16_t TypeCode, CKyxObjArr* Arr, int32_t First);
