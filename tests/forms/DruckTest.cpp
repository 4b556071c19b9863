// Print jobs: the pages of a text and of a report as PDF (read back by
// poppler's pdfinfo and pdftotext), and the way a job takes when the
// program has a window system's printer and preview.
#include "platform/forms/Drucker.h"
#include "platform/forms/QuickRep.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace forms;

std::string Zeile(int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "Zeile %03d", i);
    return text;
}

std::vector<std::string> Zeilen(int n)
{
    std::vector<std::string> zeilen;
    for (int i = 1; i <= n; ++i)
        zeilen.push_back(Zeile(i));
    return zeilen;
}

// pdftotext's text of the file, pages ended by form feeds.
std::string PdfText(const zlxtest::ScratchDir& dir, const std::filesystem::path& pdf)
{
    const auto txt = dir / "seiten.txt";
    const std::string aufruf = "pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'";
    if (std::system(aufruf.c_str()) != 0)
        return {};
    return zlxtest::ScratchDir::read(txt);
}

size_t Seitenzahl(const std::string& text)
{
    size_t n = 0;
    for (char c : text)
        n += c == '\f';
    return n;
}

// A report of numbered rows, so many that they fill several pages.
class Zeilenbericht : public TQuickRep {
public:
    explicit Zeilenbericht(int zeilen) : mZeilen(zeilen)
    {
        PageHeader.Add(Beschriftung("Kopf", "Liste der Zeilen", 0, 100));
        Detail.Add(Beschriftung("Text"));
    }

protected:
    bool QuickRepNeedData() override
    {
        if (mNummer >= mZeilen)
            return false;
        Detail.Label("Text").Caption = Zeile(++mNummer);
        return true;
    }

private:
    int mZeilen, mNummer = 0;
};

struct DruckwegeZuruecksetzen : ::testing::Test {
    void TearDown() override
    {
        DruckerSetzen({});
        VorschauSetzen({});
        ResetPrinter();
        ResetShownPreviews();
    }
    zlxtest::ScratchDir dir;
};

using Druckwege = DruckwegeZuruecksetzen;

// Lines that fill more than one page go on the next page, none lost or
// doubled at the page's end, and the PDF has as many pages as the job.
TEST_F(Druckwege, TextLinesFlowOverPagesWithoutLoss)
{
    const Font schrift{"DejaVu Sans Mono", -16, 0};
    for (const int n : {1, 49, 50, 51, 130}) {
        const Druckauftrag auftrag = TextAuftrag(Zeilen(n), schrift);
        const auto pdf = dir / ("text" + std::to_string(n) + ".pdf");
        ASSERT_TRUE(PdfSchreiben(auftrag, pdf));
        const std::string text = PdfText(dir, pdf);
        EXPECT_EQ(Seitenzahl(text), size_t(auftrag.Seiten)) << n;
        size_t ab = 0;
        for (int i = 1; i <= n; ++i) {
            const size_t hier = text.find(Zeile(i), ab);
            ASSERT_NE(hier, std::string::npos) << Zeile(i) << " of " << n;
            ab = hier + 1;
        }
        EXPECT_EQ(text.find(Zeile(n + 1)), std::string::npos);
    }
    // 12-point lines 14.4 points apart between 20-mm margins: 50 a page.
    EXPECT_EQ(TextAuftrag(Zeilen(0), schrift).Seiten, 1);
    EXPECT_EQ(TextAuftrag(Zeilen(50), schrift).Seiten, 1);
    EXPECT_EQ(TextAuftrag(Zeilen(51), schrift).Seiten, 2);
    EXPECT_GT(TextAuftrag(Zeilen(130), schrift).Seiten, 2);
}

TEST_F(Druckwege, AJobThatCannotBeWrittenLeavesNoFile)
{
    const Druckauftrag auftrag = TextAuftrag(Zeilen(3), Font{"DejaVu Sans Mono", -12, 0});
    EXPECT_FALSE(PdfSchreiben(auftrag, dir / "fehlt" / "druck.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
    EXPECT_FALSE(TextDrucken(Zeilen(3), Font{}, dir / "fehlt" / "druck.pdf"));
    EXPECT_TRUE(PrintedFiles().empty());
}

// With a window system's printer the dialog is its own, the pages go to it
// and no file is written; a cancelled print is no failure, a failed one is.
TEST_F(Druckwege, TheWindowSystemsPrinterTakesTheTextPages)
{
    EXPECT_FALSE(ExecutePrintDialog());
    std::vector<Druckauftrag> gedruckt;
    Druckergebnis antwort = Druckergebnis::Gedruckt;
    DruckerSetzen([&](const Druckauftrag& a) {
        gedruckt.push_back(a);
        return antwort;
    });
    EXPECT_TRUE(ExecutePrintDialog());
    QueuePrintDialogAnswer(false);
    EXPECT_FALSE(ExecutePrintDialog());
    const auto pdf = dir / "druck.pdf";
    const Font schrift{"DejaVu Sans Mono", -16, 0};
    struct Fall {
        Druckergebnis antwort;
        bool ok;
    };
    for (const Fall f : {Fall{Druckergebnis::Gedruckt, true}, Fall{Druckergebnis::Abgebrochen, true},
                         Fall{Druckergebnis::Fehler, false}}) {
        antwort = f.antwort;
        EXPECT_EQ(TextDrucken(Zeilen(60), schrift, pdf), f.ok);
    }
    ASSERT_EQ(gedruckt.size(), 3u);
    EXPECT_EQ(gedruckt[0].Seiten, TextAuftrag(Zeilen(60), schrift).Seiten);
    EXPECT_EQ(gedruckt[0].Titel, "druck.pdf");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(PrintedFiles().empty());
}

// The preview writes and records the PDF as before and hands the same pages
// to the preview window; the report's rows run on over its pages.
TEST_F(Druckwege, ThePreviewWindowGetsTheReportsPages)
{
    Zeilenbericht bericht(120);
    std::vector<Druckauftrag> gezeigt;
    VorschauSetzen([&](const Druckauftrag& a) { gezeigt.push_back(a); });
    const auto pdf = dir / "vorschau.pdf";
    ASSERT_TRUE(bericht.Vorschau(pdf));
    ASSERT_EQ(gezeigt.size(), 1u);
    ASSERT_EQ(ShownPreviews().size(), 1u);
    const std::string text = PdfText(dir, pdf);
    EXPECT_EQ(Seitenzahl(text), size_t(gezeigt[0].Seiten));
    EXPECT_GT(gezeigt[0].Seiten, 1);
    EXPECT_NEAR(gezeigt[0].Breite, 595.3, 0.1);
    EXPECT_NEAR(gezeigt[0].Hoehe, 841.9, 0.1);
    // The job draws what the file holds: written again from the job, the
    // text is the same.
    const auto nochmal = dir / "nochmal.pdf";
    ASSERT_TRUE(PdfSchreiben(gezeigt[0], nochmal));
    EXPECT_EQ(PdfText(dir, nochmal), text);
    EXPECT_NE(text.find("Zeile 120"), std::string::npos);
}

// The preview's exports, read back by Python's csv and html parsers: one
// CSV record per printed line (a comma in a label quoted), the HTML with
// every row escaped, the text export like the report's own.
TEST_F(Druckwege, TheJobExportsTheLaidOutPagesAsTextCsvAndHtml)
{
    Zeilenbericht bericht(70);
    bericht.PageHeader.Add(Beschriftung("Ort", "Netz a, <b> & c", 120, 40));
    bericht.Druckzeit = "17.12.2026 12:00:00";
    const Druckauftrag auftrag = bericht.Auftrag();
    ASSERT_TRUE(auftrag.Exportieren);
    for (const char* name : {"b.csv", "b.HTM", "b.txt"})
        ASSERT_TRUE(auftrag.Exportieren(dir / name)) << name;
    EXPECT_FALSE(auftrag.Exportieren(dir / "fehlt" / "b.csv"));
    const std::string aufruf =
        "python3 -c \"import csv,sys,html.parser\n"
        "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252')))\n"
        "print(len(rows), rows[0], rows[1], rows[-1])\n"
        "class P(html.parser.HTMLParser):\n"
        "  t=''\n"
        "  def handle_data(self,d): self.t+=d\n"
        "p=P(); p.feed(open(sys.argv[2],encoding='cp1252').read())\n"
        "print(p.t.count('Zeile '), 'Netz a, <b> & c' in p.t)\n\" '"
        + (dir / "b.csv").string() + "' '" + (dir / "b.HTM").string() + "' > '"
        + (dir / "py.txt").string() + "'";
    ASSERT_EQ(std::system(aufruf.c_str()), 0);
    const std::string py = zlxtest::ScratchDir::read(dir / "py.txt");
    const int seiten = auftrag.Seiten;
    ASSERT_GT(seiten, 1);
    // Per page a header record (two labels) and the rows.
    const std::string erwartet = std::to_string(70 + seiten)
                                 + " ['Liste der Zeilen', 'Netz a, <b> & c'] ['Zeile 001'] "
                                   "['Zeile 070']\n70 True\n";
    EXPECT_EQ(py, erwartet);
    // The job exports the pages it holds: the report itself, its rows used
    // up, would export only its headers now.
    Zeilenbericht gleich(70);
    gleich.PageHeader.Add(Beschriftung("Ort", "Netz a, <b> & c", 120, 40));
    gleich.Druckzeit = bericht.Druckzeit;
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "b.txt"), gleich.AlsText());
}

} // namespace
