// The static field descriptions of the element types and the result-field
// lists merged into them, by manager index. Each list ends with an entry
// whose name is null. A type without a list gets null.
#pragma once

struct StaticFldDesc;

// The list of the type's known columns.
const StaticFldDesc* TypeStaticFlds(int Typ);
// The result-field list appended to the type's list; null for types
// without one.
const StaticFldDesc* TypeResultFlds(int Typ);
