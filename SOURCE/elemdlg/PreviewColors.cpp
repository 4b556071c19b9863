// The user's picture colours kept aside by the print preview.
#include "SOURCE/elemdlg/PreviewColors.h"

PreviewUserColors& PreviewSavedColors()
{
    static PreviewUserColors colors;
    return colors;
}
