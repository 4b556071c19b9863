// The element factory's size table. No object class is built yet, so every
// class code has size 0 (the managers then hold no objects).
#include "SOURCE/objects/ElementFactory.h"

int32_t ElementObjSize(uint16_t /*TypeCode*/)
{
    return 0;
}
