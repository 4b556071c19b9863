// The output choice form.
#include "qzv32/shell/FAusgabeAnwahl.h"

#include "qzv32/model/Header.h"

TFAusgabe::TFAusgabe()
{
    RGCSVkonform.Caption = "Textformat";
    RGCSVkonform.Items = {"Text  (1.23 && K 011)", "CSV  (1,23 && \"K 011\")",
                          "QZV-Report Hochformat", "QZV-Report Querformat"};
    RGCSVkonform.ItemIndex = 0;
}

void TFAusgabe::Button1Click()
{
    GlobalDaten.CSVkonform = RGCSVkonform.ItemIndex;
}
