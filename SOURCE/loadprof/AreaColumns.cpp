// Column access of the consumption-area table.
#include "SOURCE/loadprof/AreaColumns.h"

#include "SOURCE/tables/Dbf.h"

#include <cstring>

int AreaColumn(CDbObj& Table, const char* Name)
{
    int no = 0;
    if (!Table.Dbf() || dbfcon(Table.Dbf(), &Name, &no, 1) != 0)
        return 0;
    return no;
}

char* AreaColText(CDbObj& Table, int No, char* Buffer)
{
    *Buffer = '\0';
    if (No <= 0 || No > Table.FldCount())
        return Buffer;
    Table.GetText(int16_t(No), Buffer);
    for (size_t n = std::strlen(Buffer); n > 0 && Buffer[n - 1] == ' '; --n)
        Buffer[n - 1] = '\0';
    return Buffer;
}

double AreaColDouble(CDbObj& Table, int No)
{
    return No <= 0 || No > Table.FldCount() ? 0.0 : Table.GetDouble(int16_t(No));
}
