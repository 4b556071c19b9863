// The grading plan: the calculated relays of the strand as staircases of
// time over impedance, relays grading from A to B above the Z axis and
// those from B to A below it, with the stations, the customer
// installations and the zone reaches labelled. The window can be
// rescaled from its menu, printed, and handed on as a picture to the
// grading report, which adds the pattern and result pictures, the strand
// and pattern names and the remark lines.
#pragma once

#include "platform/forms/Canvas.h"
#include "qzv32/grading/Vantoril_Daten.h"
#include "qzv32/shell/QZVQR_Standard.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Settings of the program run, kept from one plan window to the next.
extern float ZMassstab;      // ohms per cm of the Z axis
extern float TMassstab;      // seconds per cm of the t axis
extern int32_t Halbhoehe;    // pixels of each half above and below the Z axis
extern int32_t ZAchsLaenge;  // usable pixels of the Z axis
extern int32_t Schriftgrad;  // label font size, -20 (largest) to -3 (smallest)
extern int32_t ZSchritt;     // tick step of the Z axis in ohms, at least 1
extern int32_t TSchritt;     // tick step of the t axis in seconds, at least 1

// The magnitude of the complex value a + jb of two single reals.
long double ZBetrag(float a, float b);

// Prints a drawing of `breite` x `hoehe` pixels as a form image; a page
// that cannot be written is reported.
void BildDrucken(std::shared_ptr<const forms::TCanvas> bild, int breite, int hoehe);

class TStaffelplanForm {
public:
    // Pixels per inch of the window and of its pictures.
    static constexpr int kPPI = 96;

    TStaffelplanForm();
    // Sizes the plan, resets the scales and the offset.
    void FormCreate();
    // What the creator hands over: the pattern picture (shown when the
    // file exists) and the result-table picture with its drawing.
    void MusterBildSetzen(const std::filesystem::path& datei);
    void GridBildSetzen(const std::filesystem::path& datei, std::shared_ptr<const forms::TCanvas> bild,
                        int breite, int hoehe);

    // The plan drawn afresh on the window's picture.
    void PlanNeuZeichnen();
    // The whole plan on Zeichenflaeche.
    void PlanZeichnen();
    void ZAchseZeichnen();
    void TAchseZeichnen();
    // One staircase: colour and pen index k (1..5), direction +1 for a
    // relay at A, -1 for a relay at B.
    void StaffelZeichnen(const TStaffelLeitung& Ltg, const TStaffelRelais& Relais, int k, int d);
    // A filled arrowhead at (x, y) pointing in direction d.
    void PfeilZeichnen(int x, int y, int d);

    // The menu commands; each changes a setting and redraws.
    void DruckenClick();
    void Z1Click();
    void Z2Click();
    void t1Click();
    void t2Click();
    void Ausgeben1Click();
    void Schrift1Click();
    void Schrift2Click();
    void dx1Click();
    void dx2Click();
    void dy1Click();
    void dy2Click();
    void x01Click();
    void x02Click();
    void Auto_01Click();
    // The command of a menu title as the window's menu shows it (blanks
    // around it do not count); false for a title the menu does not have.
    bool Menue(std::string_view titel);

    std::string Caption = "StaffelplanForm";
    std::string Hint = "Staffelplanformular";
    bool StaysOnTop = true;
    bool Visible = false;
    int ClientWidth = 0, ClientHeight = 0;
    // The form's two scroll bars: range, position and increment.
    struct ScrollBar {
        int Range = 0, Position = 0, Increment = 0;
        bool Visible = false;
    } HorzScrollBar, VertScrollBar;
    // The small pattern picture: its file and place, shown when the file
    // exists.
    struct Bildfeld {
        std::filesystem::path Datei;
        int Left = 0, Top = 0, Width = 100, Height = 100;
        bool Stretch = true, Visible = false;
    } Bild;

    std::shared_ptr<forms::TCanvas> Planbox; // the window's picture
    forms::TCanvas* Zeichenflaeche = nullptr;
    std::string MusterBildDatei;
    std::string GridBildDatei;
    float ZVersatz = -1;
    int32_t PixelProOhm = 0, PixelProSekunde = 0;
    int32_t StaffelX = 0, StaffelY = 0;
    int32_t ZMax = 0, TMax = 0;
    int32_t PlanHoehe = 0, PlanBreite = 0, UrsprungX = 0, UrsprungY = 0;
    std::array<forms::Color, 5> Stiftfarbe{};
    std::array<forms::PenStyle, 5> Stiftstil{};
    // The report last handed the plan (the modal preview shows and frees
    // it; the headless record keeps its PDF).
    std::filesystem::path BerichtDatei;

private:
    // round(PPI x cm / 2.54).
    static int32_t Pixel(double cm);
    // x of impedance z along the axis.
    int32_t ZPixel(float z) const;
    // A text in a label cell 100 pixels wide (or `breite`) and one font
    // height high from (x, y).
    void Zelle(int32_t x, int32_t y, std::string_view text, int32_t breite = 100);
    void Pfeile(int32_t x, int32_t y, int32_t richtung, int d);

    int32_t mSchrifthoehe = 0; // h: the absolute font height
    int32_t mZellbreite = 0;   // w: the width of a zone value cell
    std::shared_ptr<const forms::TCanvas> mGridBild;
    int mGridBreite = 0, mGridHoehe = 0;
};

// The grading report: landscape A4, the plan, the pattern and result
// pictures, the strand and pattern names and the eight remark lines.
class TQRStaffelplan : public TQuickReportQZV32 {
public:
    TQRStaffelplan();
    forms::TQRImage& PrintImage() { return Detail.Images.at(0); }
    forms::TQRImage& StaffelQRImage() { return Detail.Images.at(1); }
    forms::TQRImage& QRGridimage() { return Detail.Images.at(2); }

protected:
    // The base's header labels, then ": Distanzschutzeinstellung" after
    // the program title.
    void QuickRepBeforePrint() override;
    // The detail band once.
    bool QuickRepNeedData() override;

private:
    bool mGedruckt = false;
};
