// Printer records: a key-file text in a block of fixed size, its setup
// (printer, output file, paper, orientation, resolution), the page metrics
// of escape 4000 and attributes 404 to 407, and the page-setup dialog.
#include "platform/kit/PrintImpl.h"

#include "platform/kit/App.h"

#include <glib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

using namespace kit::detail;

namespace {

constexpr const char* kSettings = "Print Settings";
constexpr const char* kPage = "Page Setup";

struct KeyFileDeleter {
    void operator()(GKeyFile* k) const { g_key_file_free(k); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileDeleter>;

KeyFilePtr LoadKeys(const std::string& text)
{
    KeyFilePtr keys(g_key_file_new());
    if (text.empty() || !g_key_file_load_from_data(keys.get(), text.data(), text.size(), G_KEY_FILE_KEEP_COMMENTS,
                                                   nullptr))
        return nullptr;
    return keys;
}

std::string GetString(GKeyFile* keys, const char* group, const char* key)
{
    gchar* value = g_key_file_get_string(keys, group, key, nullptr);
    std::string out = value ? value : "";
    g_free(value);
    return out;
}

double GetDouble(GKeyFile* keys, const char* group, const char* key)
{
    GError* error = nullptr;
    const double value = g_key_file_get_double(keys, group, key, &error);
    if (error) {
        g_error_free(error);
        return 0;
    }
    return value;
}

std::string PathOfUri(const std::string& uri)
{
    if (uri.empty())
        return {};
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    std::string out = path ? path : "";
    g_free(path);
    return out;
}

std::string UriOfPath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    gchar* uri = g_filename_to_uri(ec ? path.c_str() : absolute.c_str(), nullptr, nullptr);
    std::string out = uri ? uri : "";
    g_free(uri);
    return out;
}

void SetSetup(GKeyFile* keys, const kit::PrintSetup& s)
{
    g_key_file_set_string(keys, kSettings, "printer", s.printer.c_str());
    g_key_file_set_string(keys, kSettings, "output-uri", UriOfPath(s.outputFile).c_str());
    g_key_file_set_string(keys, kSettings, "output-file-format", "pdf");
    g_key_file_set_integer(keys, kSettings, "resolution", s.dpi);
    g_key_file_set_string(keys, kSettings, "orientation", s.landscape ? "landscape" : "portrait");
    g_key_file_set_string(keys, kPage, "Name", s.paperName.c_str());
    g_key_file_set_string(keys, kPage, "DisplayName", s.paperName.c_str());
    g_key_file_set_double(keys, kPage, "Width", s.widthMm);
    g_key_file_set_double(keys, kPage, "Height", s.heightMm);
    for (const char* margin : {"MarginTop", "MarginBottom", "MarginLeft", "MarginRight"})
        if (!g_key_file_has_key(keys, kPage, margin, nullptr))
            g_key_file_set_double(keys, kPage, margin, 0.0);
    g_key_file_set_string(keys, kPage, "Orientation", s.landscape ? "landscape" : "portrait");
}

std::mutex& ScriptMutex()
{
    static std::mutex m;
    return m;
}

std::function<bool(kit::PrintSetup&)>& Script()
{
    static std::function<bool(kit::PrintSetup&)> script;
    return script;
}

std::string& DefaultFile()
{
    static std::string file;
    return file;
}

std::unique_ptr<PrintBackend>& BackendSlot()
{
    static std::unique_ptr<PrintBackend> backend = std::make_unique<PrintBackend>();
    return backend;
}

} // namespace

namespace kit::detail {

std::string KeyFileText(GKeyFile* keys)
{
    gsize length = 0;
    gchar* data = g_key_file_to_data(keys, &length, nullptr);
    std::string out(data ? data : "", length);
    g_free(data);
    return out;
}

std::string RecordText(const PRINT_RCD* rec, long size)
{
    if (!rec || size != kPrintRecordSize)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(rec);
    const size_t length = strnlen(bytes, size_t(size));
    if (length == size_t(size))
        return {};
    return std::string(bytes, length);
}

bool StoreRecordText(PRINT_RCD* rec, long size, const std::string& text)
{
    if (!rec || size != kPrintRecordSize || text.size() >= size_t(size) || text.find('\0') != std::string::npos)
        return false;
    std::memset(rec, 0, size_t(size));
    std::memcpy(rec, text.data(), text.size());
    return true;
}

std::string DefaultRecordText()
{
    kit::PrintSetup setup;
    {
        std::lock_guard lock(ScriptMutex());
        setup.outputFile = DefaultFile();
    }
    // The run setting ZLX_KIT_PRINT_FILE names the file printer's PDF of
    // an unattended run.
    if (const char* file = std::getenv("ZLX_KIT_PRINT_FILE"); setup.outputFile.empty() && file && *file)
        setup.outputFile = file;
    if (setup.outputFile.empty())
        setup.outputFile = "output.pdf";
    KeyFilePtr keys(g_key_file_new());
    SetSetup(keys.get(), setup);
    return KeyFileText(keys.get());
}

bool ParseSetup(const std::string& text, PrintSetup& setup)
{
    const KeyFilePtr keys = LoadKeys(text);
    if (!keys)
        return false;
    PrintSetup s;
    s.printer = GetString(keys.get(), kSettings, "printer");
    s.outputFile = PathOfUri(GetString(keys.get(), kSettings, "output-uri"));
    s.paperName = GetString(keys.get(), kPage, "Name");
    s.widthMm = GetDouble(keys.get(), kPage, "Width");
    s.heightMm = GetDouble(keys.get(), kPage, "Height");
    s.landscape = GetString(keys.get(), kPage, "Orientation").find("landscape") != std::string::npos;
    s.dpi = int(GetDouble(keys.get(), kSettings, "resolution"));
    if (!(s.widthMm > 0 && s.widthMm < 10000 && s.heightMm > 0 && s.heightMm < 10000) || s.dpi < 50 ||
        s.dpi > 4800)
        return false;
    setup = s;
    return true;
}

void PageDots(const PrintSetup& setup, long& width, long& height)
{
    const long w = std::lround(setup.widthMm / 25.4 * setup.dpi);
    const long h = std::lround(setup.heightMm / 25.4 * setup.dpi);
    width = setup.landscape ? h : w;
    height = setup.landscape ? w : h;
}

bool PrinterMetric(ATTR_NUM attr, long& value)
{
    if (attr < ATTR_PRINTER_HEIGHT || attr > ATTR_PRINTER_VRES)
        return false;
    PrintSetup setup;
    if (!ParseSetup(DefaultRecordText(), setup))
        return false;
    long width = 0, height = 0;
    PageDots(setup, width, height);
    value = attr == ATTR_PRINTER_HEIGHT ? height : attr == ATTR_PRINTER_WIDTH ? width : setup.dpi;
    return true;
}

bool PrintBackend::PageSetup(std::string& recordText)
{
    PrintSetup setup;
    if (!ParseSetup(recordText, setup))
        return false;
    std::function<bool(PrintSetup&)> script;
    {
        std::lock_guard lock(ScriptMutex());
        script = Script();
    }
    if (script && !script(setup))
        return false;
    const KeyFilePtr keys = LoadKeys(recordText);
    SetSetup(keys.get(), setup);
    recordText = KeyFileText(keys.get());
    return true;
}

bool PrintBackend::PrintPages(const std::string&, const std::string&, const std::vector<cairo_surface_t*>&,
                              const PrintSetup&)
{
    return false;
}

void InstallPrintBackend(std::unique_ptr<PrintBackend> backend)
{
    if (backend)
        BackendSlot() = std::move(backend);
}

PrintBackend& ThePrintBackend() { return *BackendSlot(); }

} // namespace kit::detail

PRINT_RCD* xvt_print_create(long* size)
{
    auto* rec = static_cast<PRINT_RCD*>(std::calloc(size_t(kPrintRecordSize), 1));
    if (!rec || !StoreRecordText(rec, kPrintRecordSize, DefaultRecordText())) {
        std::free(rec);
        return nullptr;
    }
    if (size)
        *size = kPrintRecordSize;
    return rec;
}

void xvt_print_destroy(PRINT_RCD* rec) { std::free(rec); }

bool xvt_print_is_valid(const PRINT_RCD* rec, long size)
{
    kit::PrintSetup setup;
    return kit::ReadPrintSetup(rec, size, setup);
}

bool xvt_dm_post_page_setup(PRINT_RCD* rec, long size)
{
    std::string text = RecordText(rec, size);
    kit::PrintSetup setup;
    if (!ParseSetup(text, setup) || !ThePrintBackend().PageSetup(text))
        return false;
    return ParseSetup(text, setup) && StoreRecordText(rec, size, text);
}

bool xvt_app_escape(int esc, const PRINT_RCD* rec, long size, long* height, long* width, long* vres, long* hres)
{
    kit::PrintSetup setup;
    if (esc != XVT_ESC_GET_PRINTER_INFO || !kit::ReadPrintSetup(rec, size, setup))
        return false;
    long w = 0, h = 0;
    PageDots(setup, w, h);
    if (height)
        *height = h;
    if (width)
        *width = w;
    if (vres)
        *vres = setup.dpi;
    if (hres)
        *hres = setup.dpi;
    return true;
}

namespace kit {

bool ReadPrintSetup(const PRINT_RCD* rec, long size, PrintSetup& setup)
{
    return ParseSetup(RecordText(rec, size), setup);
}

bool WritePrintSetup(PRINT_RCD* rec, long size, const PrintSetup& setup)
{
    const KeyFilePtr keys = LoadKeys(RecordText(rec, size));
    if (!keys)
        return false;
    SetSetup(keys.get(), setup);
    return StoreRecordText(rec, size, KeyFileText(keys.get()));
}

void SetPageSetupScript(std::function<bool(PrintSetup&)> script)
{
    std::lock_guard lock(ScriptMutex());
    Script() = std::move(script);
}

void SetDefaultPrintFile(const std::string& path)
{
    std::lock_guard lock(ScriptMutex());
    DefaultFile() = path;
}

} // namespace kit
