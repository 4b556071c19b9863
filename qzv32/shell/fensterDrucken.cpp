// The plan window's output of the plan as a picture: on report pages (A4 or
// A3, portrait or landscape) in the preview, as an SVG picture file, the
// window itself as "Netzplan.svg", and the element-structure lists.
#include "qzv32/shell/fenster.h"

#include "platform/forms/CairoBild.h"
#include "platform/forms/Drucker.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "platform/os/TempFile.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/QZVQR_Data01.h"
#include "qzv32/shell/QZVQR_Graf.h"

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBildFilter = "SVG-Bild (*.svg)|*.svg;*.SVG";
constexpr double kPixelJeMm = 96 / 25.4;

struct TPlanBild {
    std::shared_ptr<forms::TCanvas> Bild = std::make_shared<forms::TCanvas>();
    int32_t Breite = 0, Hoehe = 0;
};

// The plan drawn in output mode `modus` on a new picture of `breite` x
// `hoehe` pixels at the drawing scale loaded now: the rectangle filled
// white and framed when `rahmen`, then the elements and their labels.
TPlanBild PlanBildZeichnen(int32_t modus, int32_t breite, int32_t hoehe, bool rahmen)
{
    TPlanBild p;
    p.Breite = breite;
    p.Hoehe = hoehe;
    forms::TCanvas& c = *p.Bild;
    c.brush = forms::Brush{forms::kWhite, false};
    c.pen = forms::Pen{rahmen ? forms::kBlack : forms::kWhite, forms::PenStyle::Solid, 1};
    c.Rectangle(0, 0, breite, hoehe);
    Planausgabe = {};
    Planausgabe.Canvas = &c;
    Planausgabe.Modus = modus;
    Planausgabe.Rechts = Planausgabe.SichtRechts = breite;
    Planausgabe.Unten = Planausgabe.SichtUnten = hoehe;
    PlanListe.PlanZeichnen();
    PlanListe.BeschriftungZeichnen();
    Planausgabe = {};
    return p;
}

// Shows a report in the preview (a PDF file in the temporary folder).
bool VorschauZeigen(forms::TQuickRep& bericht)
{
    const auto pdf = os::MakeUniqueTempFile(os::TempDir(), "QZV");
    if (pdf && bericht.Vorschau(*pdf))
        return true;
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16,
                    pdf ? pdf->string() : os::TempDir().string());
    return false;
}

// Where the picture file dialog starts.
fs::path BildOrdner()
{
    if (Optionen.ArbeitsverzeichnisNutzen)
        return Optionen.Arbeitsverzeichnis;
    return fs::path(Programmeinstellungen.NetzDatei).parent_path();
}

bool BildSpeichern(const TPlanBild& p, const fs::path& datei)
{
    if (forms::SaveAsSvg(*p.Bild, p.Breite, p.Hoehe, datei))
        return true;
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, datei.string());
    return false;
}

void Zeile(const char* format, int32_t a, int32_t b, int32_t c, int32_t d = 0, bool vier = true)
{
    char text[160];
    if (vier)
        std::snprintf(text, sizeof text, format, a, b, c, d);
    else
        std::snprintf(text, sizeof text, format, a, b, c);
    InfoAusgeben(text);
}

} // namespace

float TWinPlan::DruckZoom(int32_t ziel, int32_t maxZeile, int32_t maxSpalte)
{
    const float spalten = float(maxSpalte + 2), zeilen = float(maxZeile + 2);
    if (ziel == 0 || ziel == 1)
        return std::min(794.0f / spalten / 32.0f, 1157.0f / zeilen / 32.0f);
    if (ziel == 2 || ziel == 3)
        return std::min(1294.0f / spalten / 32.0f, 676.0f / zeilen / 32.0f);
    return 1.0f;
}

void TWinPlan::DruckProtokoll() const
{
    const auto& b = Optionen.Druckbereich;
    Zeile(" left: %d top: %d Rigth %d Bottom %d", b[0], b[1], b[2], b[3]);
    Zeile(" ClientRect left: %d top: %d Rigth %d Bottom %d", 0, 0, mClientBreite, mClientHoehe);
    Zeile(" PBox left: %d top: %d width %d Height %d", 0, 0, mHorz.Bereich, mVert.Bereich);
    Zeile(" HorzScrollBar Range: %d ScrollPos: %d position %d", mHorz.Bereich, mHorz.Position,
          mHorz.Position, 0, false);
    Zeile(" VertScrollBar Range: %d ScrollPos: %d position %d", mVert.Bereich, mVert.Position,
          mVert.Position, 0, false);
}

bool TWinPlan::NetzplandruckenBClick()
{
    const int32_t ziel = Optionen.Druckziel;
    if (ziel == 5)
        return Hardcopy();
    DruckProtokoll();
    int32_t maxZeile = 0, maxSpalte = 0;
    PlanListe.PlanGroesse(maxZeile, maxSpalte);
    if (maxZeile <= 1 && maxSpalte <= 1)
        return false;
    TPlanBild bild;
    if (Optionen.DruckGanzesNetz) {
        Zoomfaktor = DruckZoom(ziel, maxZeile, maxSpalte);
        ZoomTabelleSetzen();
        bild = PlanBildZeichnen(2, RasterZuPixel(maxSpalte + 4), RasterZuPixel(maxZeile + 4),
                                Optionen.DruckMitRahmen);
    } else {
        ZoomLaden();
        Optionen.Druckbereich = {0, 0, mClientBreite, mClientHoehe};
        bild = PlanBildZeichnen(1, mClientBreite, mClientHoehe, Optionen.DruckMitRahmen);
    }
    ZoomLaden();
    if (ziel == 4) {
        const auto wahl = forms::ExecuteSaveDialog(kBildFilter, 1, BildOrdner() / "NONAME.SVG");
        return wahl && BildSpeichern(bild, wahl->FileName);
    }
    const auto bericht = GrafBericht(ziel);
    if (!bericht)
        return false;
    bericht->BildSetzen(bild.Bild, bild.Breite, bild.Hoehe, Optionen.DruckAnpassen);
    return VorschauZeigen(*bericht);
}

bool TWinPlan::Netzplanausgeben1Click()
{
    Optionen.Druckbereich = {mHorz.Position, mVert.Position, mHorz.Bereich, mVert.Bereich};
    const bool quer = mClientBreite >= mClientHoehe;
    const auto bericht = GrafBericht(quer ? 2 : 0);
    bericht->Druckzeit = "-";
    (void)bericht->Seiten(); // lays the picture's frame out
    const double a = (quer ? bericht->aImage().Height : bericht->aImage().Width) * kPixelJeMm;
    const TScroll& s = quer ? mVert : mHorz;
    const long double z = mMassstab;
    Zoomfaktor = a * z / (64 * z + (s.Bereich - s.Position));
    ZoomTabelleSetzen();
    const TPlanBild bild = PlanBildZeichnen(1, int32_t(bericht->aImage().Width * kPixelJeMm),
                                            int32_t(bericht->aImage().Height * kPixelJeMm), false);
    ZoomLaden();
    bericht->Druckzeit.clear();
    bericht->BildSetzen(bild.Bild, bild.Breite, bild.Hoehe, false);
    return VorschauZeigen(*bericht);
}

bool TWinPlan::NetzplanalsMetafile1Click()
{
    int32_t maxZeile = 0, maxSpalte = 0;
    PlanListe.PlanGroesse(maxZeile, maxSpalte);
    ZoomLaden();
    const TPlanBild bild =
        PlanBildZeichnen(2, RasterZuPixel(maxSpalte + 4), RasterZuPixel(maxZeile + 4), true);
    const auto wahl = forms::ExecuteSaveDialog(kBildFilter, 1, BildOrdner() / "NONAME.SVG");
    if (!wahl)
        return false;
    if (fs::exists(wahl->FileName)
        && MeldungAusgeben("", kMeldungBestaetigung, forms::Btn::Yes | forms::Btn::No, 0, 55,
                           wahl->FileName.string())
               != forms::Res::Yes)
        return false;
    return BildSpeichern(bild, wahl->FileName);
}

std::shared_ptr<forms::TCanvas> TWinPlan::Fensterbild()
{
    auto bild = std::make_shared<forms::TCanvas>();
    FormPaint(*bild, mHorz.Position, mVert.Position, mHorz.Position + mClientBreite,
              mVert.Position + mClientHoehe);
    return bild;
}

fs::path TWinPlan::PlanAlsWmfSpeichern()
{
    const fs::path datei = os::TempDir() / "Netzplan.svg";
    std::error_code ec;
    fs::remove(datei, ec);
    const TPlanBild bild{Fensterbild(), mClientBreite, mClientHoehe};
    return BildSpeichern(bild, datei) ? datei : fs::path();
}

bool TWinPlan::Hardcopy()
{
    if (!forms::ExecutePrintDialog())
        return false;
    forms::Druckauftrag auftrag = forms::BildAuftrag(Fensterbild(), mClientBreite, mClientHoehe);
    auftrag.Titel = Caption;
    // Without a window system's printer the page goes into the temporary
    // folder, removed with the program's other temporary files.
    const auto pdf = os::MakeUniqueTempFile(os::TempDir(), "QZV");
    if (pdf && forms::AuftragDrucken(auftrag, *pdf))
        return true;
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16,
                    pdf ? pdf->string() : os::TempDir().string());
    return false;
}

bool TWinPlan::Netzstruktur(uint32_t arten)
{
    PlanListe.AusgabeArten = arten;
    TQR_Data01 bericht;
    return VorschauZeigen(bericht);
}
