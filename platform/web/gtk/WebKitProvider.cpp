// The WebKitGTK engine: a web view in an offscreen window. Everything runs
// on the GTK main context; a wait iterates it until the engine has
// answered or the time is up, so the program's own events are handled
// meanwhile.
#include "platform/web/gtk/WebKitProvider.h"

#include "platform/web/WebMapProvider.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace web {
namespace {

// How long a script may take before the engine is taken as hung.
constexpr int kWebKitAnswerMs = 30000;
// A snapshot gives up sooner: an engine that renders nothing (no display
// to draw on, a page that never paints) must not hold up the program, and
// the caller tells the user that the map is missing.
constexpr int kWebKitSnapshotMs = 2000;

gboolean WebKitSetFlag(gpointer flag)
{
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Runs the main context for up to ms milliseconds, ending early once done
// says so; never spins while nothing happens.
void WebKitIterate(int ms, const std::function<bool()>& done)
{
    bool expired = false;
    const guint timer = g_timeout_add(guint(std::max(ms, 0)), WebKitSetFlag, &expired);
    while (!expired && !(done && done()))
        g_main_context_iteration(nullptr, TRUE);
    if (!expired)
        g_source_remove(timer);
}

// A text as a JavaScript string literal: the id cannot end the literal or
// add code to the script.
std::string WebKitJsLiteral(std::string_view text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// What an asynchronous call hands back. Shared between the waiting call
// and the engine's callback, which may come after the wait gave up.
struct WebKitAnswer {
    bool done = false;
    std::optional<std::string> text;
    cairo_surface_t* surface = nullptr;
    ~WebKitAnswer()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
};
using WebKitAnswerRef = std::shared_ptr<WebKitAnswer>;

// The callback's reference: taken from the heap for the engine and given
// back in its callback.
WebKitAnswerRef* WebKitHold(const WebKitAnswerRef& answer)
{
    return std::make_unique<WebKitAnswerRef>(answer).release();
}

void WebKitScriptDone(GObject* view, GAsyncResult* result, gpointer data)
{
    const std::unique_ptr<WebKitAnswerRef> answer(static_cast<WebKitAnswerRef*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value) {
        if (jsc_value_is_string(value)) {
            gchar* text = jsc_value_to_string(value);
            (*answer)->text = std::string(text);
            g_free(text);
        }
        g_object_unref(value);
    }
    if (error)
        g_error_free(error);
    (*answer)->done = true;
}

void WebKitSnapshotDone(GObject* view, GAsyncResult* result, gpointer data)
{
    const std::unique_ptr<WebKitAnswerRef> answer(static_cast<WebKitAnswerRef*>(data));
    GError* error = nullptr;
    (*answer)->surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (error)
        g_error_free(error);
    (*answer)->done = true;
}

class WebKitProvider : public WebMapProvider {
public:
    WebKitProvider()
        : mWindow(gtk_offscreen_window_new())
        , mView(WEBKIT_WEB_VIEW(webkit_web_view_new()))
        , mCancel(g_cancellable_new())
    {
        gtk_container_add(GTK_CONTAINER(mWindow), GTK_WIDGET(mView));
        g_signal_connect(mView, "load-changed", G_CALLBACK(&WebKitProvider::OnLoadChanged), this);
        g_signal_connect(mView, "load-failed", G_CALLBACK(&WebKitProvider::OnLoadFailed), this);
        g_signal_connect(mView, "decide-policy", G_CALLBACK(&WebKitProvider::OnDecidePolicy), this);
        Resize(640, 480);
        gtk_widget_show_all(mWindow);
    }
    ~WebKitProvider() override
    {
        g_cancellable_cancel(mCancel);
        g_signal_handlers_disconnect_by_data(mView, this);
        webkit_web_view_stop_loading(mView);
        gtk_widget_destroy(mWindow);
        g_object_unref(mCancel);
    }
    WebKitProvider(const WebKitProvider&) = delete;
    WebKitProvider& operator=(const WebKitProvider&) = delete;

    bool LoadPage(const std::filesystem::path& path) override
    {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(path, ec);
        if (ec || !std::filesystem::is_regular_file(full, ec))
            return false;
        gchar* uri = g_filename_to_uri(full.c_str(), nullptr, nullptr);
        if (!uri)
            return false;
        mBusy = true;
        mFailed = false;
        mReady = kReadyLoading;
        webkit_web_view_load_uri(mView, uri);
        g_free(uri);
        return true;
    }
    void Pump(int ms) override
    {
        const int seen = mEvents;
        WebKitIterate(ms, [this, seen] { return mEvents != seen; });
    }
    bool IsBusy() const override { return mBusy; }
    int ReadyState() const override { return mReady; }
    std::optional<std::string> OuterHtml(std::string_view id) override
    {
        const std::string literal = WebKitJsLiteral(id);
        const std::string script = "(function(){var e=document.getElementById(" + literal +
                                   ")||document.getElementsByName(" + literal +
                                   ")[0];return e?e.outerHTML:null;})()";
        auto answer = std::make_shared<WebKitAnswer>();
        webkit_web_view_evaluate_javascript(mView, script.c_str(), gssize(script.size()), nullptr, nullptr,
                                            mCancel, WebKitScriptDone, WebKitHold(answer));
        WebKitIterate(kWebKitAnswerMs, [&answer] { return answer->done; });
        return answer->text;
    }
    bool Snapshot(const std::filesystem::path& png) override
    {
        auto answer = std::make_shared<WebKitAnswer>();
        webkit_web_view_get_snapshot(mView, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, mCancel,
                                     WebKitSnapshotDone, WebKitHold(answer));
        WebKitIterate(kWebKitSnapshotMs, [&answer] { return answer->done; });
        if (!answer->surface || cairo_surface_status(answer->surface) != CAIRO_STATUS_SUCCESS)
            return false;
        if (cairo_surface_write_to_png(answer->surface, png.c_str()) == CAIRO_STATUS_SUCCESS)
            return true;
        std::error_code ec;
        std::filesystem::remove(png, ec);
        return false;
    }
    void Resize(int width, int height) override
    {
        width = std::max(width, 1);
        height = std::max(height, 1);
        gtk_widget_set_size_request(GTK_WIDGET(mView), width, height);
        gtk_window_resize(GTK_WINDOW(mWindow), width, height);
    }

private:
    // Ready states between loading and complete, as the host counts them.
    static constexpr int kReadyInteractive = 3;

    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self)
    {
        auto* me = static_cast<WebKitProvider*>(self);
        ++me->mEvents;
        // The page's own navigations load as the host's do.
        if (event == WEBKIT_LOAD_STARTED) {
            me->mBusy = true;
            me->mFailed = false;
            me->mReady = kReadyLoading;
        }
        if (event == WEBKIT_LOAD_COMMITTED && !me->mFailed)
            me->mReady = kReadyInteractive;
        if (event == WEBKIT_LOAD_FINISHED) {
            me->mBusy = false;
            if (!me->mFailed)
                me->mReady = kReadyComplete;
        }
    }
    // A page that failed to load never becomes complete.
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer self)
    {
        auto* me = static_cast<WebKitProvider*>(self);
        ++me->mEvents;
        me->mFailed = true;
        me->mReady = kReadyLoading;
        return FALSE;
    }
    // An address the host translates is not loaded; its replacement is.
    static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self)
    {
        auto* me = static_cast<WebKitProvider*>(self);
        if (!me->mTranslateUrl || (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                                   type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION))
            return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        const std::optional<std::string> replacement = me->mTranslateUrl(uri ? uri : "");
        if (!replacement)
            return FALSE;
        webkit_policy_decision_ignore(decision);
        webkit_web_view_load_uri(view, replacement->c_str());
        return TRUE;
    }

    GtkWidget* mWindow;
    WebKitWebView* mView;
    GCancellable* mCancel;
    bool mBusy = false;
    bool mFailed = false;
    int mReady = kReadyUninitialized;
    int mEvents = 0;
};

} // namespace

bool UseWebKitProvider()
{
    if (!gdk_display_get_default())
        return false;
    SetProviderFactory([]() -> std::unique_ptr<WebMapProvider> { return std::make_unique<WebKitProvider>(); });
    return true;
}

} // namespace web
