// The main window's dialogs and tool windows on GTK.
#include "qzv32/app/ShellFensterGtk.h"

#include "qzv32/app/ShellDialoge.h"
#include "qzv32/shell/MainForm.h"

#include <algorithm>

namespace {

// The dialog's window, modal until a button or the close box ends it.
void ModalZeigen(TDialogAufbau& aufbau, const std::function<bool()>& beendet,
                 const std::function<void(forms::gtk::TFormular&)>& gezeigt)
{
    const auto fenster = AufbauFenster(aufbau);
    bool zu = false;
    fenster->Geschlossen = [&zu] { zu = true; };
    forms::gtk::TFormular* f = fenster.get();
    fenster->NachAktion = [f] { f->Auffrischen(); };
    fenster->Anzeigen();
    if (gezeigt)
        gezeigt(*fenster);
    fenster->ModalAusfuehren([&] { return zu || beendet(); });
}

} // namespace

TShellFenster::TShellFenster(TMainForm& form, std::function<void()> danach)
    : mForm(form), mDanach(std::move(danach)),
      mHaken(std::make_unique<TModalHaken>([this](TDialogAufbau& aufbau, const std::function<bool()>& beendet) {
          ModalZeigen(aufbau, beendet, ModalGezeigt);
      }))
{
}

TShellFenster::~TShellFenster() = default;

void TShellFenster::Nachher()
{
    // A button may have hidden its own window: the windows follow once its
    // handler has returned.
    if (mVorgemerkt)
        return;
    mVorgemerkt = true;
    forms::gtk::Spaeter([this] {
        mVorgemerkt = false;
        Abgleichen();
        if (mDanach)
            mDanach();
    });
    if (mAnalysator)
        mAnalysator->Auffrischen();
    for (const auto& eintrag : mZusammen)
        eintrag.second->Auffrischen();
}

void TShellFenster::Abgleichen()
{
    TFNetztest& netztest = mForm.Netztest;
    if (!netztest.Visible) {
        mAnalysator.reset();
    } else if (!mAnalysator) {
        TDialogAufbau aufbau = Aufbau(netztest);
        mAnalysator = AufbauFenster(aufbau);
        mAnalysator->NachAktion = [this] { Nachher(); };
        // The close box hides the window with its text kept.
        mAnalysator->Geschlossen = [this, &netztest] {
            netztest.Visible = false;
            Nachher();
        };
        mAnalysator->Anzeigen();
    } else {
        mAnalysator->Auffrischen();
    }
    std::map<const TLTG_Zusammen*, std::unique_ptr<forms::gtk::TFormular>> zusammen;
    for (const auto& l : mForm.LeitungenZusammen) {
        if (!l->Visible)
            continue;
        auto& fenster = zusammen[l.get()];
        if (const auto alt = mZusammen.find(l.get()); alt != mZusammen.end()) {
            fenster = std::move(alt->second);
            fenster->Auffrischen();
            continue;
        }
        TDialogAufbau aufbau = Aufbau(*l);
        fenster = AufbauFenster(aufbau);
        TLTG_Zusammen* form = l.get();
        fenster->NachAktion = [this] { Nachher(); };
        fenster->Geschlossen = [this, form] {
            form->FormClose();
            Nachher();
        };
        fenster->Anzeigen();
    }
    mZusammen = std::move(zusammen);
}

forms::gtk::TFormular* TShellFenster::Zusammenfassen(const TLTG_Zusammen& l) const
{
    const auto it = mZusammen.find(&l);
    return it == mZusammen.end() ? nullptr : it->second.get();
}
