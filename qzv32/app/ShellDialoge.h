// The main window's dialogs and tool windows as descriptions of named
// controls (qzv32/app/Dialogaufbau.h): the general options, colours,
// load-flow and short-circuit options, plan output, output choice, the
// network analyser and the line-merging form. A modal dialog's OK sets its
// ModalResult to 1 and its cancel button to 2.
#pragma once

#include "qzv32/app/Dialogaufbau.h"

#include <functional>
#include <vector>

class TOptDlgAlg;
class TOptDlgClr;
class TOptDlgPow;
class TOptDlgSho;
class TOKHelpBottomDlg;
class TFAusgabe;
class TFNetztest;
class TLTG_Zusammen;
class TSuchDialog;

TDialogAufbau Aufbau(TOptDlgAlg& d);
TDialogAufbau Aufbau(TOptDlgClr& d);
TDialogAufbau Aufbau(TOptDlgPow& d);
TDialogAufbau Aufbau(TOptDlgSho& d);
TDialogAufbau Aufbau(TOKHelpBottomDlg& d);
TDialogAufbau Aufbau(TFAusgabe& d);
TDialogAufbau Aufbau(TFNetztest& d);
TDialogAufbau Aufbau(TLTG_Zusammen& d);
TDialogAufbau Aufbau(TSuchDialog& d);

// While it lives, every modal dialog of the main window and of the plan
// (the element data dialogs, the library, note and load dialogs) is shown by
// `zeigen`, with the dialog's description and a test whether one of its
// buttons has ended it; the hooks before it are given back at its end.
class TModalHaken {
public:
    using Zeigen = std::function<void(TDialogAufbau&, const std::function<bool()>& beendet)>;
    explicit TModalHaken(Zeigen zeigen);
    ~TModalHaken();
    TModalHaken(const TModalHaken&) = delete;
    TModalHaken& operator=(const TModalHaken&) = delete;

private:
    Zeigen mZeigen;
    std::vector<std::function<void()>> mZurueck;
};
