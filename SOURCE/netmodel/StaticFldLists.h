// The static field descriptions of the element types and the result-field
// maps merged into them, by manager index. Each list ends with an entry
// whose name is null. A type without a list gets null.
#pragma once

struct StaticFldDesc;

// The list of the type's known columns (type 0: the network main file).
const StaticFldDesc* TypeStaticFlds(int Typ);
// The result-field map the type's builder merges into its list; null for
// types without one.
const StaticFldDesc* TypeResultFlds(int Typ);
