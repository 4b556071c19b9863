// The element factory's size table: the size in bytes of one object of a
// class code. The object classes come with the network elements; until a
// class exists its size is 0 and no object of it can be made.
#pragma once

#include <cstdint>

int32_t ElementObjSize(uint16_t TypeCode);
