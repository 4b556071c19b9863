// Laying a report out into pages, and its PDF and text forms.
#include "platform/forms/QuickRep.h"

#include "platform/forms/CairoBild.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace forms {
namespace {

constexpr double kMmJeZeichen = 2.0;
constexpr double kPunkteJeMm = 72.0 / 25.4;

std::string Jetzt()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    return text;
}

std::string LabelText(const TQRLabel& l, std::string_view seite, std::string_view zeit)
{
    switch (l.Data) {
    case Systemwert::DatumZeit:
        return l.Caption + std::string(zeit);
    case Systemwert::Seite:
        return l.Caption + std::string(seite);
    case Systemwert::Keiner:
        break;
    }
    return l.Caption;
}

void BildZeichnen(cairo_t* cr, const TQRImage& bild, double x, double y)
{
    if (!bild.Bild || bild.BildBreite <= 0 || bild.BildHoehe <= 0)
        return;
    constexpr double kPunkteJePixel = 72.0 / 96;
    const double fx = x + bild.Left * kPunkteJeMm, fy = y + bild.Top * kPunkteJeMm;
    const double w = bild.Width * kPunkteJeMm, h = bild.Height * kPunkteJeMm;
    double sx = kPunkteJePixel, sy = kPunkteJePixel, ox = 0, oy = 0;
    if (bild.Stretch) {
        sx = w / bild.BildBreite;
        sy = h / bild.BildHoehe;
    } else if (bild.Center) {
        ox = (w - bild.BildBreite * sx) / 2;
        oy = (h - bild.BildHoehe * sy) / 2;
    }
    cairo_save(cr);
    cairo_rectangle(cr, fx, fy, w, h);
    cairo_clip(cr);
    cairo_translate(cr, fx + ox, fy + oy);
    cairo_scale(cr, sx, sy);
    CanvasAbspielen(cr, *bild.Bild);
    cairo_restore(cr);
}

void BandZeichnen(cairo_t* cr, const TGedrucktesBand& b, double links, std::string_view seite,
                  std::string_view zeit)
{
    for (const TQRImage& bild : b.Band.Images)
        BildZeichnen(cr, bild, links * kPunkteJeMm, b.Top * kPunkteJeMm);
    for (const TQRLabel& l : b.Band.Labels) {
        if (!l.Enabled)
            continue;
        const std::string text = os::Cp1252ToUtf8(LabelText(l, seite, zeit));
        if (text.empty())
            continue;
        cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, l.FontSize);
        cairo_set_source_rgb(cr, (l.Color & 0xFF) / 255.0, ((l.Color >> 8) & 0xFF) / 255.0,
                             ((l.Color >> 16) & 0xFF) / 255.0);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text.c_str(), &ext);
        double x = (links + l.Left) * kPunkteJeMm;
        if (l.Alignment == Ausrichtung::Rechts)
            x += l.Width * kPunkteJeMm - ext.x_advance;
        cairo_move_to(cr, x, (b.Top + l.Top) * kPunkteJeMm + l.FontSize);
        cairo_show_text(cr, text.c_str());
    }
}

// A band's shown labels by line (Top), left to right within a line.
std::vector<const TQRLabel*> Zeilenfolge(const TQRBand& band)
{
    std::vector<const TQRLabel*> labels;
    for (const TQRLabel& l : band.Labels)
        if (l.Enabled)
            labels.push_back(&l);
    std::stable_sort(labels.begin(), labels.end(), [](const TQRLabel* a, const TQRLabel* b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    return labels;
}

} // namespace

TQRLabel Beschriftung(std::string name, std::string caption, double left, double width,
                      double top, Ausrichtung ausrichtung)
{
    TQRLabel l;
    l.Name = std::move(name);
    l.Caption = std::move(caption);
    l.Left = left;
    l.Width = width;
    l.Top = top;
    l.Alignment = ausrichtung;
    return l;
}

TQRLabel& TQRBand::Add(TQRLabel label)
{
    Labels.push_back(std::move(label));
    return Labels.back();
}

TQRLabel& TQRBand::Label(std::string_view name)
{
    for (TQRLabel& l : Labels)
        if (l.Name == name)
            return l;
    throw std::out_of_range("no report label " + std::string(name));
}

double TQRPage::Width() const
{
    const double kurz = Paper == Papier::A4 ? 210 : 297, lang = Paper == Papier::A4 ? 297 : 420;
    return Landscape ? lang : kurz;
}

double TQRPage::Length() const
{
    const double kurz = Paper == Papier::A4 ? 210 : 297, lang = Paper == Papier::A4 ? 297 : 420;
    return Landscape ? kurz : lang;
}

std::vector<TBerichtSeite> TQuickRep::Seiten()
{
    if (Druckzeit.empty())
        Druckzeit = Jetzt();
    QuickRepBeforePrint();
    std::vector<TBerichtSeite> seiten;
    double y = 0;
    const double fuss = Page.Length() - Page.BottomMargin
                        - (PageFooter.Enabled ? PageFooter.Height : 0);
    auto setzen = [&](const TQRBand& band) {
        if (band.Enabled) {
            seiten.back().push_back({y, band});
            y += band.Height;
        }
    };
    auto neueSeite = [&] {
        if (!seiten.empty() && PageFooter.Enabled)
            seiten.back().push_back({fuss, PageFooter});
        seiten.emplace_back();
        y = Page.TopMargin;
        setzen(PageHeader);
        if (seiten.size() == 1)
            setzen(Title);
        setzen(ColumnHeader);
    };
    neueSeite();
    const double kopfEnde = y;
    while (QuickRepNeedData()) {
        // A page too short for even one row still takes one per page.
        if (y + Detail.Height > fuss && y > kopfEnde)
            neueSeite();
        setzen(Detail);
    }
    if (PageFooter.Enabled)
        seiten.back().push_back({fuss, PageFooter});
    return seiten;
}

std::vector<std::string> BandZeilen(const TQRBand& band, std::string_view seite,
                                    std::string_view zeit)
{
    const std::vector<const TQRLabel*> labels = Zeilenfolge(band);
    std::vector<std::string> zeilen;
    for (size_t i = 0; i < labels.size();) {
        std::string zeile;
        const double top = labels[i]->Top;
        for (; i < labels.size() && labels[i]->Top == top; ++i) {
            const TQRLabel& l = *labels[i];
            const std::string text = LabelText(l, seite, zeit);
            if (text.empty())
                continue;
            long spalte = std::lround(l.Left / kMmJeZeichen);
            if (l.Alignment == Ausrichtung::Rechts)
                spalte = std::lround((l.Left + l.Width) / kMmJeZeichen) - long(text.size());
            const long frei = zeile.empty() ? 0 : long(zeile.size()) + 1;
            spalte = std::max({spalte, frei, 0L});
            zeile.resize(size_t(spalte), ' ');
            zeile += text;
        }
        while (!zeile.empty() && zeile.back() == ' ')
            zeile.pop_back();
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

std::string SeitenAlsText(const std::vector<TBerichtSeite>& seiten, std::string_view zeit)
{
    std::string text;
    for (size_t s = 0; s < seiten.size(); ++s) {
        if (s > 0)
            text += "\f\r\n";
        const std::string nr = std::to_string(s + 1);
        for (const TGedrucktesBand& b : seiten[s])
            for (const std::string& zeile : BandZeilen(b.Band, nr, zeit))
                text += zeile + "\r\n";
    }
    return text;
}

namespace {

// The texts of a band's shown labels, line by line as BandZeilen places
// them, left to right.
std::vector<std::vector<std::string>> BandFelder(const TQRBand& band, std::string_view seite,
                                                 std::string_view zeit)
{
    const std::vector<const TQRLabel*> labels = Zeilenfolge(band);
    std::vector<std::vector<std::string>> zeilen;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i == 0 || labels[i]->Top != labels[i - 1]->Top)
            zeilen.emplace_back();
        std::string text = LabelText(*labels[i], seite, zeit);
        const size_t anfang = text.find_first_not_of(' ');
        text = anfang == std::string::npos ? "" : text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
        if (!text.empty())
            zeilen.back().push_back(std::move(text));
    }
    return zeilen;
}

std::string CsvFeld(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string feld = "\"";
    for (char c : text)
        feld += c == '"' ? std::string("\"\"") : std::string(1, c);
    return feld + "\"";
}

std::string HtmlText(std::string_view text)
{
    std::string aus;
    for (char c : text) {
        switch (c) {
        case '&': aus += "&amp;"; break;
        case '<': aus += "&lt;"; break;
        case '>': aus += "&gt;"; break;
        case '"': aus += "&quot;"; break;
        default: aus += c;
        }
    }
    return aus;
}

} // namespace

std::string SeitenAlsCsv(const std::vector<TBerichtSeite>& seiten, std::string_view zeit)
{
    std::string csv;
    for (size_t s = 0; s < seiten.size(); ++s) {
        const std::string nr = std::to_string(s + 1);
        for (const TGedrucktesBand& b : seiten[s])
            for (const auto& felder : BandFelder(b.Band, nr, zeit)) {
                if (felder.empty())
                    continue;
                for (size_t i = 0; i < felder.size(); ++i)
                    csv += (i ? "," : "") + CsvFeld(felder[i]);
                csv += "\r\n";
            }
    }
    return csv;
}

std::string SeitenAlsHtml(const std::vector<TBerichtSeite>& seiten, std::string_view zeit)
{
    std::string html = "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1252\">"
                       "</head><body>\r\n";
    for (size_t s = 0; s < seiten.size(); ++s) {
        html += "<pre>\r\n";
        const std::string nr = std::to_string(s + 1);
        for (const TGedrucktesBand& b : seiten[s])
            for (const std::string& zeile : BandZeilen(b.Band, nr, zeit))
                html += HtmlText(zeile) + "\r\n";
        html += "</pre>\r\n<hr>\r\n";
    }
    return html + "</body></html>\r\n";
}

bool SeitenExportieren(const std::vector<TBerichtSeite>& seiten, std::string_view zeit,
                       const std::filesystem::path& datei)
{
    std::string endung = datei.extension().string();
    for (char& c : endung)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string inhalt = endung == ".csv"                        ? SeitenAlsCsv(seiten, zeit)
                               : endung == ".htm" || endung == ".html" ? SeitenAlsHtml(seiten, zeit)
                                                                       : SeitenAlsText(seiten, zeit);
    return os::WriteFileAtomic(datei, inhalt) == 0;
}

std::string TQuickRep::AlsText()
{
    const auto seiten = Seiten(); // sets the print time
    return SeitenAlsText(seiten, Druckzeit);
}

bool TQuickRep::AlsTextExportieren(const std::filesystem::path& datei)
{
    return os::WriteFileAtomic(datei, AlsText()) == 0;
}

Druckauftrag TQuickRep::Auftrag()
{
    auto seiten = std::make_shared<const std::vector<TBerichtSeite>>(Seiten());
    Druckauftrag a;
    a.Breite = Page.Width() * kPunkteJeMm;
    a.Hoehe = Page.Length() * kPunkteJeMm;
    a.Seiten = int(seiten->size());
    a.Seite = [seiten, links = Page.LeftMargin, zeit = Druckzeit](cairo_t* cr, int s) {
        const std::string nr = std::to_string(s + 1);
        for (const TGedrucktesBand& b : (*seiten)[size_t(s)])
            BandZeichnen(cr, b, links, nr, zeit);
    };
    a.Exportieren = [seiten, zeit = Druckzeit](const std::filesystem::path& datei) {
        return SeitenExportieren(*seiten, zeit, datei);
    };
    return a;
}

bool TQuickRep::AlsPdfSpeichern(const std::filesystem::path& datei)
{
    return PdfSchreiben(Auftrag(), datei);
}

namespace {

std::vector<std::filesystem::path>& Vorschauen()
{
    static std::vector<std::filesystem::path> gezeigt;
    return gezeigt;
}

} // namespace

bool TQuickRep::Vorschau(const std::filesystem::path& datei)
{
    const Druckauftrag auftrag = Auftrag();
    if (!PdfSchreiben(auftrag, datei))
        return false;
    Vorschauen().push_back(datei);
    if (Vorschaufenster())
        Vorschaufenster()(auftrag);
    return true;
}

std::vector<std::filesystem::path> ShownPreviews()
{
    return Vorschauen();
}

void ResetShownPreviews()
{
    Vorschauen().clear();
}

} // namespace forms
