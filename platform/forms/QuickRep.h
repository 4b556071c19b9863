// The report pack: a report of bands (page header, title, column header,
// detail rows, page footer) whose labels are placed in millimetres on A4
// or A3 pages. The detail band is repeated while the report's need-data
// step fills it. A report is laid out into pages once and then written as
// PDF pages through cairo (the preview and the printed form) or exported
// as plain text, one line per printed line of labels.
#pragma once

#include "platform/forms/Canvas.h"
#include "platform/forms/Druckauftrag.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

enum class Ausrichtung { Links, Rechts };
// What a label shows besides its caption: the date and time or the page
// number after the caption.
enum class Systemwert { Keiner, DatumZeit, Seite };

struct TQRLabel {
    std::string Name;
    std::string Caption; // Windows-1252
    double Left = 0, Width = 0; // mm from the left margin
    double Top = 0; // mm below the band's top; labels of one Top form one line
    Ausrichtung Alignment = Ausrichtung::Links;
    double FontSize = 8; // points
    uint32_t Color = 0x800000; // 0x00BBGGRR, navy
    Systemwert Data = Systemwert::Keiner;
    bool Enabled = true;
};

// A label of the default font and colour.
TQRLabel Beschriftung(std::string name, std::string caption = {}, double left = 0,
                      double width = 0, double top = 0,
                      Ausrichtung ausrichtung = Ausrichtung::Links);

// A picture in a band: a recorded drawing of `BildBreite` x `BildHoehe`
// pixels (96 per inch) placed in a frame in mm. Stretched it fills the
// frame; otherwise it keeps its size, centred in the frame when `Center`.
// Nothing of it goes into the text export.
struct TQRImage {
    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0; // mm
    std::shared_ptr<const TCanvas> Bild;
    int BildBreite = 0, BildHoehe = 0;
    bool Stretch = false, Center = true;
};

struct TQRBand {
    double Height = 5; // mm
    std::vector<TQRLabel> Labels;
    std::vector<TQRImage> Images;
    bool Enabled = true;

    TQRLabel& Add(TQRLabel label);
    // The label of that name; std::out_of_range when the band has none.
    TQRLabel& Label(std::string_view name);
};

enum class Papier { A4, A3 };

struct TQRPage {
    Papier Paper = Papier::A4;
    bool Landscape = false;
    double TopMargin = 15, BottomMargin = 10, LeftMargin = 30, RightMargin = 10; // mm
    double Width() const;
    double Length() const;
};

// One band as printed: its labels with their texts final, at height Top
// (mm from the page's top edge).
struct TGedrucktesBand {
    double Top = 0;
    TQRBand Band;
};
using TBerichtSeite = std::vector<TGedrucktesBand>;

class TQuickRep {
public:
    virtual ~TQuickRep() = default;

    TQRPage Page;
    TQRBand PageHeader, Title, ColumnHeader, Detail, PageFooter;
    // The date and time that DatumZeit labels show ("dd.mm.yyyy hh:mm:ss"
    // of the start of the layout when empty).
    std::string Druckzeit;

    // Runs the before-print step, then the need-data step until it answers
    // false, and places the bands on pages: page header and column header
    // on every page, the title on the first, the footer at every page's
    // foot. A report without rows still has one page with its headers.
    std::vector<TBerichtSeite> Seiten();

    // The pages as a PDF file, written whole under a temporary name and
    // renamed; false (the old file kept) when it could not be written.
    [[nodiscard]] bool AlsPdfSpeichern(const std::filesystem::path& datei);
    // The laid-out pages as a print job, which can also export them.
    Druckauftrag Auftrag();
    // The preview: the pages written as the PDF file `datei` (recorded)
    // and, with a window system, shown page by page in a preview window
    // that can print them; false, nothing shown, when it could not be
    // written.
    [[nodiscard]] bool Vorschau(const std::filesystem::path& datei);
    // The plain-text export: one line per printed line of labels, placed
    // in character columns of 2 mm, pages separated by a form feed line;
    // Windows-1252, CR LF. Written whole under a temporary name and renamed.
    [[nodiscard]] bool AlsTextExportieren(const std::filesystem::path& datei);
    // The text of that export.
    std::string AlsText();

protected:
    virtual void QuickRepBeforePrint() {}
    // Fills Detail with the next row; false when there is none.
    virtual bool QuickRepNeedData() { return false; }
};

// Laid-out pages as plain text (as AlsText), as CSV (one record per
// printed line of labels, the label texts without their outer blanks as
// fields, "," between them, quoted where needed; lines without text left
// out) and as HTML (each page's text lines in a <pre> block); all
// Windows-1252, CR LF.
std::string SeitenAlsText(const std::vector<TBerichtSeite>& seiten, std::string_view zeit);
std::string SeitenAlsCsv(const std::vector<TBerichtSeite>& seiten, std::string_view zeit);
std::string SeitenAlsHtml(const std::vector<TBerichtSeite>& seiten, std::string_view zeit);
// The pages exported by the file's extension: ".csv" CSV, ".htm" or
// ".html" HTML, else text. Written whole under a temporary name and
// renamed; false when it could not be written.
[[nodiscard]] bool SeitenExportieren(const std::vector<TBerichtSeite>& seiten,
                                     std::string_view zeit, const std::filesystem::path& datei);

// The previews shown since the last reset (headless record).
std::vector<std::filesystem::path> ShownPreviews();
void ResetShownPreviews();

// A band's labels as text lines, one per label height, in 2-mm character
// columns: a label that would overlap the one left of it moves right to
// keep one blank. Trailing blanks are dropped.
std::vector<std::string> BandZeilen(const TQRBand& band, std::string_view seite,
                                    std::string_view zeit);

} // namespace forms
