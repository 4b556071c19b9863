// Menu pictures: made once per bitmap number in the check-mark cell and
// given to the entries of a popup by their command numbers.
#include "SOURCE/shell/MenuIcons.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/shell/BitmapDraw.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/App.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// The popup whose entries the null handle stands for: the display styles.
constexpr int kStylePopupIndex = 8;
// The pictures of the display-style entries: 10000 + 10 x the style's type
// while not checked, one more when checked.
constexpr int kStyleIconBase = 10000;

// The entries that always show their own bitmap.
constexpr int kOwnIconCommands[] = {20001, 20101, 20103, 20205, 20206, 20207, 20208, 20337, 20340, 20410, 20416,
                                    20418, 32016, 32017, 32019, 32023, 32041, 32042, 32043, 32044, 32045};

struct IconCache {
    std::map<int, std::shared_ptr<const kit::Picture>> pictures;
};

std::unique_ptr<IconCache>& CachePtr()
{
    static std::unique_ptr<IconCache> cache;
    return cache;
}

// Made on the first call, with its release at exit registered.
IconCache& Cache()
{
    std::unique_ptr<IconCache>& cache = CachePtr();
    if (!cache) {
        cache = std::make_unique<IconCache>();
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(ReleaseMenuIcons);
        }
    }
    return *cache;
}

size_t& MadeCount()
{
    static size_t made = 0;
    return made;
}

std::shared_ptr<const kit::Picture> CachedIcon(int bitmapNo)
{
    if (bitmapNo == 0)
        return nullptr;
    IconCache& cache = Cache();
    auto it = cache.pictures.find(bitmapNo);
    if (it == cache.pictures.end())
        it = cache.pictures.emplace(bitmapNo, MakeMenuCheckBitmap(bitmapNo)).first;
    return it->second;
}

struct IconPair {
    int unchecked = 0;
    int checked = 0;
};

// The style entry at `pos` of the styles' popup table: its list index is
// the entry's argument.
IconPair StyleIcons(int pos)
{
    IconPair pair{kStyleIconBase, kStyleIconBase + 1};
    MenuItemDef* table = gMenuPopups[kStylePopupIndex].Items;
    for (int i = 0; table && MenuItemNotEnd(&table[i]); ++i)
        if (i == pos) {
            const int index = table[i].Arg;
            if (index >= 0 && index < gStyleMngr.Count())
                if (const CStyle* style = gStyleMngr.Style(index)) {
                    pair.unchecked = kStyleIconBase + 10 * style->Typ();
                    pair.checked = pair.unchecked + 1;
                }
            break;
        }
    return pair;
}

// The two numbers of the entry, or false when it keeps its pictures.
bool IconsOf(int id, int pos, IconPair& pair)
{
    for (const int own : kOwnIconCommands)
        if (id == own) {
            pair = {id, 0};
            return true;
        }
    switch (id) {
    case 20104: pair = gEdiSelValue != 0 ? IconPair{} : IconPair{20104, 0}; return true;
    case 20007: pair = {32017, 0}; return true;
    case 20008: pair = {32019, 0}; return true;
    case 20110: pair = {32023, 0}; return true;
    case 20210: pair = {20101, 0}; return true;
    case 20500: pair = {20104, 0}; return true;
    case 20237: pair = {11000, 11001}; return true;
    case 20430: pair = {10010, 10011}; return true;
    default: break;
    }
    if (id >= MENU_FIRST_DYNAMIC_ITEM && id < MENU_FIRST_DYNAMIC_ITEM + MENU_DYNAMIC_ITEMS) {
        pair = StyleIcons(pos);
        return true;
    }
    return false;
}

} // namespace

std::shared_ptr<const kit::Picture> MakeMenuCheckBitmap(int bitmapNo)
{
    const int cell = kit::MenuCheckSize();
    const COLOR back = kit::MenuBackColor();
    auto pic = std::make_shared<kit::Picture>();
    pic->Width = cell;
    pic->Height = cell;
    pic->Rgba.resize(size_t(cell) * size_t(cell) * 4);
    for (size_t i = 0; i < pic->Rgba.size(); i += 4) {
        pic->Rgba[i] = uint8_t(XVT_COLOR_RED(back));
        pic->Rgba[i + 1] = uint8_t(XVT_COLOR_GREEN(back));
        pic->Rgba[i + 2] = uint8_t(XVT_COLOR_BLUE(back));
        pic->Rgba[i + 3] = 255;
    }
    ++MadeCount();
    const std::shared_ptr<const kit::Picture> bitmap = LoadResBitmap(bitmapNo);
    if (!bitmap) {
        TraceMsg(1, "Menu bitmap %d not in the language bundle\n", bitmapNo);
        return pic;
    }
    // Centred, white left out; what lies outside the cell is cut.
    const int ox = (cell - bitmap->Width) / 2;
    const int oy = (cell - bitmap->Height) / 2;
    for (int y = 0; y < bitmap->Height; ++y)
        for (int x = 0; x < bitmap->Width; ++x) {
            const int tx = ox + x;
            const int ty = oy + y;
            const uint8_t* s = &bitmap->Rgba[(size_t(y) * size_t(bitmap->Width) + size_t(x)) * 4];
            if (tx < 0 || ty < 0 || tx >= cell || ty >= cell || (s[0] == 255 && s[1] == 255 && s[2] == 255))
                continue;
            uint8_t* d = &pic->Rgba[(size_t(ty) * size_t(cell) + size_t(tx)) * 4];
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    return pic;
}

void SetMenuItemIcons(HMENU menu)
{
    if (!menu) {
        const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        menu = kit::GetMenuPopup(task, kStylePopupIndex);
    }
    (void)Cache();
    const int count = kit::GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        IconPair pair;
        if (!IconsOf(kit::GetMenuItemId(menu, pos), pos, pair))
            continue;
        (void)kit::SetMenuItemBitmaps(menu, pos, CachedIcon(pair.unchecked), CachedIcon(pair.checked));
    }
}

size_t MenuIconsMade()
{
    return MadeCount();
}

void ReleaseMenuIcons()
{
    CachePtr().reset();
    MadeCount() = 0;
}
