// The configuration lists of the run that so far are only kept: standard
// filters, saved views, reports, object selections and logos. Each is the
// named list of fixed-size records its dialogs and files will use; their
// entries, dialogs and storage come with the lists' own work.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

// Standard filters (1790-byte records, sorted, unique names).
class CStndFilter : public CStructArrDlg {
public:
    CStndFilter();
};

// Saved views (830-byte records, view dialog 99, sorted, unique names).
class CKyxView : public CStructArrDlg {
public:
    CKyxView();
};

// Reports (46-byte records, each with its list of lines; lines dialog 149).
class CReportList : public CStructArrDlg {
public:
    CReportList();
};

// Object selections (36-byte records, each with its list of objects).
class CObjectSelectionsList : public CStructArrDlg {
public:
    CObjectSelectionsList();
};

// Logos of the legend and the title block (780-byte records).
class CLogoImageList : public CStructArrDlg {
public:
    CLogoImageList();
};

extern CStndFilter* gStndFilter;
extern CKyxView* gKyxView;
extern CReportList* gReportList;
extern CObjectSelectionsList* gObjectSelectionsList;
extern CLogoImageList* LogoImageList;
