// The marks of the rule dialog: each object named in the expressions gets
// a colour; its variables are framed in that colour in their edit, and the
// object is ringed on the small map. The live value of each expression is
// computed from the current values of the network.
//
// The rings are an overlay of the small map: they are drawn after the map
// is painted and go away when it is painted again, so nothing is drawn
// twice to erase it.
#include "SOURCE/calcctl/RuleDialog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/Expression.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

RuleVarColourMapT RuleVarColourMap;
RuleEditState gRuleEditState;

namespace {

constexpr int kTxtValue = 1191;
constexpr int kExprSize = 512;
constexpr int kRingCount = 6;
constexpr int kRingStep = 5;
constexpr int kMarkHalf = 10;
// Left margin of an edit's text.
constexpr int kEditMargin = 2;

std::string Title(WINDOW ctl)
{
    char text[kExprSize] = {};
    xvt_vobj_get_title(ctl, text, sizeof text);
    return text;
}

// The variable object name of a reference ("" when it has none).
std::string RefObjectName(const CClientIDEx& ref)
{
    char buf[IDNAME_BUFSIZE] = {};
    return MakeVariableName(ref.mTyp, ref.mArrNo, 0, buf, sizeof buf) ? buf : "";
}

std::string Upper(std::string s)
{
    UpperCaseCP1252(s.data());
    return s;
}

// A two-pixel frame from x1 to x2 over the height of the control, less 3
// pixels at the bottom.
void FrameVarName(WINDOW ctl, int x1, int x2, COLOR colour)
{
    RCT client{};
    xvt_vobj_get_client_rect(ctl, &client);
    CPEN pen;
    pen.width = 2;
    pen.color = colour;
    CBRUSH brush;
    brush.pat = PAT_HOLLOW;
    xvt_dwin_set_draw_mode(ctl, M_COPY);
    xvt_dwin_set_cpen(ctl, &pen);
    xvt_dwin_set_cbrush(ctl, &brush);
    const RCT r{client.top, x1, std::max(client.top + 1, client.bottom - 3), std::max(x1 + 1, x2)};
    xvt_dwin_draw_rect(ctl, &r);
}

// Frames the object part of every word with a "." whose object part is
// not a number, each in its object's colour.
void FrameVariables(WINDOW edit, const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        if (IsExprSeparator(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !IsExprSeparator(text[end]))
            ++end;
        const size_t dot = text.find('.', i);
        if (dot != std::string::npos && dot < end) {
            const std::string object = text.substr(i, dot - i);
            if (!object.empty() && !IsNumeric(object.c_str())) {
                const RuleVarColour& mark = RuleVarColourOf(Upper(object));
                const int x1 = kEditMargin + xvt_dwin_get_text_width(edit, text.c_str(), int(i));
                const int x2 = kEditMargin + xvt_dwin_get_text_width(edit, text.c_str(), int(dot));
                FrameVarName(edit, x1, x2, RuleMarkColour(mark.ColourIndex, 1));
            }
        }
        i = end;
    }
}

// The value of a compiled expression with the current values of its
// variables.
void ShowValue(CompiledExpression* expr, ExprVarList& vars, WINDOW result)
{
    for (auto& [name, value] : vars) {
        CClientIDEx ref;
        ResolveVariableName(name.c_str(), ref);
        value = ref.IsFldValid(nullptr, 1) ? ref.GetFldDbl() : 0.0;
    }
    double value = 0.0;
    std::string error;
    if (EvaluateCompiledExpression(expr, vars, value, error) != 0) {
        AssertFailed("EvaluateCompiledExpression(p2, v, d, err) == 0", __FILE__, __LINE__);
        return;
    }
    if (!error.empty()) {
        SetCtlText(result, error);
        return;
    }
    char text[kExprSize];
    std::snprintf(text, sizeof text, "%s: %f", GetStr1(kTxtValue), value);
    SetCtlText(result, text);
}

// Maps a view rectangle into the small map's pixels.
// Before the map has a view (no marked object placed yet) its extent is
// nearly nothing and the scale huge: a pixel far outside the map is kept
// within the range a drawing coordinate can hold.
void ViewToMap(const float* view, const RCT& client, const float* rect, int* out)
{
    const double w = std::max(double(view[2]) - view[0], 1e-6);
    const double h = std::max(double(view[3]) - view[1], 1e-6);
    const double scale = std::min((client.right - client.left) / w, (client.bottom - client.top) / h);
    const auto pixel = [scale](int origin, double offset) {
        return origin + int(std::clamp(offset * scale, -32000.0, 32000.0));
    };
    out[0] = pixel(client.left, double(rect[0]) - view[0]);
    out[1] = pixel(client.top, double(rect[1]) - view[1]);
    out[2] = pixel(client.left, double(rect[2]) - view[0]);
    out[3] = pixel(client.top, double(rect[3]) - view[1]);
}

void Normalise(float* r)
{
    if (r[0] > r[2])
        std::swap(r[0], r[2]);
    if (r[1] > r[3])
        std::swap(r[1], r[3]);
}

// The rectangle covering all marked objects, grown by a tenth on every
// side; false when none of them exists.
bool MarkedExtent(float* out)
{
    bool any = false;
    for (const auto& [name, mark] : RuleVarColourMap) {
        if (!mark.Ref.ObjExists())
            continue;
        float r[4];
        mark.Ref.ObjRect(r);
        Normalise(r);
        if (!any)
            std::copy(r, r + 4, out);
        out[0] = std::min(out[0], r[0]);
        out[1] = std::min(out[1], r[1]);
        out[2] = std::max(out[2], r[2]);
        out[3] = std::max(out[3], r[3]);
        any = true;
    }
    if (!any)
        return false;
    const float d = std::max({(out[2] - out[0]) / 10, (out[3] - out[1]) / 10, 1.0f});
    out[0] -= d;
    out[1] -= d;
    out[2] += d;
    out[3] += d;
    return true;
}

// The 20 by 20 pixel rectangle of a mark around its object's centre in
// the small map's current view.
void PlaceMark(WINDOW map, RuleVarColour& mark)
{
    if (!mark.Ref.ObjExists())
        return;
    RCT client{};
    xvt_vobj_get_client_rect(map, &client);
    float r[4];
    mark.Ref.ObjRect(r);
    Normalise(r);
    int p[4];
    ViewToMap(gRuleEditState.MapView, client, r, p);
    const int cx = (p[0] + p[2]) / 2;
    const int cy = (p[1] + p[3]) / 2;
    mark.MapRect = RCT{cy - kMarkHalf, cx - kMarkHalf, cy + kMarkHalf, cx + kMarkHalf};
}

void DrawVarRings(WINDOW map, const RuleVarColour& mark)
{
    const COLOR base = RuleMarkColour(mark.ColourIndex, 0);
    CBRUSH brush;
    brush.pat = PAT_HOLLOW;
    xvt_dwin_set_cbrush(map, &brush);
    xvt_dwin_set_draw_mode(map, M_COPY);
    for (int ring = 1; ring <= kRingCount; ++ring) {
        const unsigned add = unsigned(10 * ring);
        CPEN pen;
        pen.width = 2;
        pen.color = XVT_MAKE_COLOR(std::min(255u, XVT_COLOR_RED(base) + add),
                                   std::min(255u, XVT_COLOR_GREEN(base) + add),
                                   std::min(255u, XVT_COLOR_BLUE(base) + add));
        xvt_dwin_set_cpen(map, &pen);
        const int g = kRingStep * ring;
        const RCT r{mark.MapRect.top - g, mark.MapRect.left - g, mark.MapRect.bottom + g, mark.MapRect.right + g};
        xvt_dwin_draw_oval(map, &r);
    }
}

WINDOW SmallMap()
{
    return gRuleEditState.Dlg != NULL_WIN ? xvt_win_get_ctl(gRuleEditState.Dlg, RULEDLG_MAP) : NULL_WIN;
}

// The small map: the nodes of the network as dots, then the rings.
void PaintSmallMap(WINDOW map)
{
    xvt_dwin_clear(map, COLOR_WHITE);
    RCT client{};
    xvt_vobj_get_client_rect(map, &client);
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    CBRUSH brush;
    brush.color = COLOR_LTGRAY;
    xvt_dwin_set_cbrush(map, &brush);
    CPEN pen;
    pen.color = COLOR_LTGRAY;
    xvt_dwin_set_cpen(map, &pen);
    for (int32_t n = 1; nodes && nodes->DataInMem() && n <= nodes->Count(); ++n) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(n));
        if (!obj)
            continue;
        float r[4];
        obj->Rect(r);
        int p[4];
        ViewToMap(gRuleEditState.MapView, client, r, p);
        const RCT dot{(p[1] + p[3]) / 2 - 1, (p[0] + p[2]) / 2 - 1, (p[1] + p[3]) / 2 + 1, (p[0] + p[2]) / 2 + 1};
        xvt_dwin_draw_rect(map, &dot);
    }
    DrawAllVarRings(map);
}

} // namespace

COLOR RuleMarkColour(int colourIndex, int light)
{
    const COLOR c = COLOR(ColorOfIndex(colourIndex));
    if (!light)
        return XVT_MAKE_COLOR(XVT_COLOR_RED(c), XVT_COLOR_GREEN(c), XVT_COLOR_BLUE(c));
    return XVT_MAKE_COLOR(XVT_COLOR_RED(c) / 2 + 128, XVT_COLOR_GREEN(c) / 2 + 128, XVT_COLOR_BLUE(c) / 2 + 128);
}

RuleVarColour& RuleVarColourOf(const std::string& objectName)
{
    const auto found = RuleVarColourMap.find(objectName);
    if (found != RuleVarColourMap.end())
        return found->second;
    RuleVarColour mark;
    mark.ColourIndex = int(RuleVarColourMap.size()) + RULE_FIRST_COLOUR;
    ResolveVariableName(objectName.c_str(), mark.Ref);
    RuleVarColour& entry = RuleVarColourMap[objectName] = mark;
    if (const WINDOW map = SmallMap(); map != NULL_WIN)
        PlaceMark(map, entry);
    return entry;
}

void PreviewRuleExpression(WINDOW edit, WINDOW result)
{
    if (edit == NULL_WIN || result == NULL_WIN)
        return;
    const std::string text = Title(edit);
    FrameVariables(edit, text);
    if (IsBlankStr(text.c_str()) || strcasecmp(text.c_str(), "ELSE") == 0) {
        SetCtlText(result, "");
        return;
    }
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    ExprVarList vars;
    std::string error;
    CompiledExpression* expr = CompileRuleExpression(copy.data(), &vars, &error);
    if (!expr) {
        SetCtlText(result, error);
        return;
    }
    ShowValue(expr, vars, result);
    if (FreeCompiledExpression(&expr) != 0)
        AssertFailed("FreeCompiledExpression(&p2) == 0", __FILE__, __LINE__);
}

void RefreshRuleMarks(WINDOW /*edit*/)
{
    const WINDOW dlg = gRuleEditState.Dlg;
    if (dlg == NULL_WIN)
        return;
    EraseAllVarRings();
    RuleVarColourMap.clear();
    if (const std::string target = RefObjectName(gRuleEditState.Target); !target.empty()) {
        const RuleVarColour& mark = RuleVarColourOf(Upper(target));
        const WINDOW text = xvt_win_get_ctl(dlg, RULEDLG_TARGET);
        RCT client{};
        xvt_vobj_get_client_rect(text, &client);
        FrameVarName(text, client.left, client.right - 1, RuleMarkColour(mark.ColourIndex, 1));
    }
    PreviewRuleExpression(xvt_win_get_ctl(dlg, RULEDLG_COND), xvt_win_get_ctl(dlg, RULEDLG_CONDVAL));
    PreviewRuleExpression(xvt_win_get_ctl(dlg, RULEDLG_DIFF), xvt_win_get_ctl(dlg, RULEDLG_DIFFVAL));
    if (const WINDOW map = SmallMap(); map != NULL_WIN)
        xvt_dwin_invalidate_rect(map, nullptr);
}

void PlaceVarMarks(WINDOW map)
{
    float view[4];
    if (MarkedExtent(view))
        std::copy(view, view + 4, gRuleEditState.MapView);
    for (auto& [name, mark] : RuleVarColourMap)
        PlaceMark(map, mark);
}

void DrawAllVarRings(WINDOW map)
{
    for (const auto& [name, mark] : RuleVarColourMap)
        if (mark.Ref.ObjExists())
            DrawVarRings(map, mark);
}

void EraseAllVarRings()
{
    if (const WINDOW map = SmallMap(); map != NULL_WIN)
        xvt_dwin_invalidate_rect(map, nullptr);
}

long RuleMapWindowProc(WINDOW map, EVENT* ev)
{
    if (!ev || xvt_vobj_get_parent(map) != gRuleEditState.Dlg)
        return 0;
    switch (ev->type) {
    case E_UPDATE:
        PaintSmallMap(map);
        break;
    case E_MOUSE_DOWN:
        if (gRuleEditState.PickMode)
            EndPickMode(gRuleEditState.Dlg);
        break;
    case E_MOUSE_DBL:
        PlaceVarMarks(map);
        xvt_dwin_invalidate_rect(map, nullptr);
        break;
    default:
        break;
    }
    return 0;
}
