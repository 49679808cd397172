/*
 * Turns the active root canvases into draw calls on a DrawTarget. DrawCanvases has Collect walk
 * each root's object tree into one flat list of items, sorts that list, then passes each item to
 * DrawItem. DrawItem works out the screen rectangle, tint, scale and clip, and DrawGraphic picks
 * the routine for the graphic's type. Collecting before drawing is what lets a nested canvas sort
 * against graphics of other roots. The clip therefore travels with each item instead of being
 * pushed during the walk.
 */
#include "engine/render/CanvasDrawer.h"

#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/TextDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollList.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace Engine {

namespace {

// One graphic with its three sort keys and the clip that held where it was found. `clip` has
// meaning only when `clipped` is true; an empty clip with `clipped` set hides the item.
struct Item {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int canvasRank = 0;
    int drawIndex = 0;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.XMin(), b.XMin());
    const float yMin = std::max(a.YMin(), b.YMin());
    // Raising the far edge to at least the near edge gives disjoint rectangles zero size, not a
    // negative one. Spans 0..10 and 20..30 give xMin 20 and xMax 20, so width 0.
    const float xMax = std::max(xMin, std::min(a.XMax(), b.XMax()));
    const float yMax = std::max(yMin, std::min(a.YMax(), b.YMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool ClipsChildren(const SceneObject& object) {
    const auto* scroll = object.GetComponent<ScrollRect>();
    const auto* paged = object.GetComponent<PagedScrollList>();
    return (scroll != nullptr && scroll->IsActiveAndEnabled()) ||
           (paged != nullptr && paged->IsActiveAndEnabled());
}

// Visits parents before children, and `drawIndex` is shared by reference, so later graphics get
// higher numbers. The sorting order and clip are passed by value: a change made for one subtree
// does not leak into its siblings.
void Collect(SceneObject& object, int canvasRank, int sortingOrder, bool clipped, Rect clip,
             int& drawIndex, std::vector<Item>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr) {
        if (!nested->IsEnabled()) {
            return; // a switched-off canvas hides its tree
        }
        // The nested canvas replaces the sorting order for its subtree but keeps the root's
        // canvasRank. With order 5 under a root of order 0, its graphics draw above another root
        // of order 3.
        sortingOrder = nested->sortingOrder;
    }
    // Graphics on this object are recorded before its own clip is applied below, so a scroll
    // area's background is cut only by clips further up.
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            out.push_back(Item{graphic, sortingOrder, canvasRank, drawIndex++, clipped, clip});
        }
    }
    if (ClipsChildren(object)) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            const Rect own = RectTransformUtility::ScreenRectangle(*rect);
            // A scroll area inside another shows only where both overlap; the outermost one simply
            // starts with its own rectangle.
            clip = clipped ? Intersect(clip, own) : own;
            clipped = true;
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        Collect(child->GetSceneObject(), canvasRank, sortingOrder, clipped, clip, drawIndex, out);
    }
}

std::set<int>& Warned() {
    static std::set<int> warned;
    return warned;
}

void DrawMissing(DrawTarget& target, const Rect& rect, const Object& asset,
                 const std::string& what) {
    // insert().second is true only the first time an id is added, so an asset drawn every frame
    // logs one warning for the life of the process. The magenta rectangle is still drawn each
    // time.
    if (Warned().insert(asset.GetInstanceID()).second) {
        Debug::LogWarning(what + "; drawn as a magenta rectangle");
    }
    target.FillRect(rect, Color::Magenta);
}

Color Greyed(const Color& c) {
    // The weights add up to 1, so white stays white, while pure red becomes 0.299 in all three
    // channels. Alpha is kept.
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {grey, grey, grey, c.a};
}

struct Look {
    Color tint;
    TextureLook texture = TextureLook::AsIs;
    // Screen pixels per canvas unit (font sizes and borders are in canvas units).
    float pixelsPerUnit = 1.0f;
};

void DrawPlain(DrawTarget& target, const Image& image, const Rect& rect, const Look& look) {
    if (image.type != Image::Type::Filled) {
        target.FillRect(rect, look.tint);
        return;
    }
    const float amount = image.FillAmount();
    if (image.fillMethod == Image::FillMethod::Horizontal ||
        image.fillMethod == Image::FillMethod::Vertical) {
        if (amount > 0.0f) {
            // Without a sprite there is no source to cut, so `rect` stands in for it and only the
            // piece's `dest` is used.
            target.FillRect(
                LinearFillPiece(image.fillMethod, image.fillOrigin, amount, rect, rect).dest,
                look.tint);
        }
        return;
    }
    const ImageMesh mesh = RadialFillMesh(image.fillMethod, image.fillOrigin, image.fillClockwise,
                                          amount, rect, Rect{0, 0, 1, 1}, look.tint);
    target.DrawTriangles(nullptr, mesh.vertices, mesh.indices);
}

void DrawImage(DrawTarget& target, const Image& image, const Rect& rect, const Look& look) {
    const Sprite* sprite = image.GetSprite();
    if (sprite == nullptr) {
        DrawPlain(target, image, rect, look);
        return;
    }
    const Texture2D* texture = sprite->GetTexture();
    if (texture == nullptr) {
        DrawMissing(target, rect, *sprite, "Sprite '" + sprite->GetName() + "' has no texture");
        return;
    }
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->GetWidth()),
                     static_cast<float>(texture->GetHeight())};
    // Cut to the texture here because the sliced and filled paths compute their pieces and texture
    // fractions from it. A sprite lying wholly outside the texture ends up empty and draws
    // nothing.
    const Rect source = Intersect(sprite->GetRect(), whole);
    if (source.Width <= 0.0f || source.Height <= 0.0f) {
        return;
    }
    const Rect dest = image.preserveAspect ? FitAspect(rect, source.Width, source.Height) : rect;
    const Vector4 border = sprite->GetBorder();
    switch (image.type) {
    case Image::Type::Simple:
        // Takes the uncut sprite rectangle: DrawTexture cuts it to the texture itself and shrinks
        // the destination by the same share.
        target.DrawTexture(*texture, sprite->GetRect(), dest, look.tint, look.texture);
        return;
    case Image::Type::Sliced:
        // Uses `rect`, not `dest`, so preserveAspect has no effect on sliced images.
        for (const ImagePiece& piece : SlicedPieces(source, rect, border, look.pixelsPerUnit)) {
            target.DrawTexture(*texture, piece.source, piece.dest, look.tint, look.texture);
        }
        return;
    case Image::Type::Filled:
        break;
    }
    const float amount = image.FillAmount();
    if (image.fillMethod == Image::FillMethod::Horizontal ||
        image.fillMethod == Image::FillMethod::Vertical) {
        if (amount > 0.0f) {
            const ImagePiece piece =
                LinearFillPiece(image.fillMethod, image.fillOrigin, amount, source, dest);
            target.DrawTexture(*texture, piece.source, piece.dest, look.tint, look.texture);
        }
        return;
    }
    // The mesh needs texture coordinates as fractions, not pixels. A 64 x 64 sprite at (128, 0) in
    // a 256 x 256 texture gives {0.5, 0, 0.25, 0.25}. The tint goes into the mesh because
    // DrawTriangles takes no tint of its own.
    const Rect uv{source.X / whole.Width, source.Y / whole.Height, source.Width / whole.Width,
                  source.Height / whole.Height};
    const ImageMesh mesh = RadialFillMesh(image.fillMethod, image.fillOrigin, image.fillClockwise,
                                          amount, dest, uv, look.tint);
    target.DrawTriangles(texture, mesh.vertices, mesh.indices, look.texture);
}

void DrawRawImage(DrawTarget& target, const RawImage& image, const Rect& rect, const Look& look) {
    const Texture2D* texture = image.GetTexture();
    if (texture == nullptr) {
        target.FillRect(rect, look.tint);
        return;
    }
    const float w = static_cast<float>(texture->GetWidth());
    const float h = static_cast<float>(texture->GetHeight());
    // uvRect is in fractions of the texture. Parts beyond 0..1 are cut away by DrawTexture, not
    // repeated.
    const Rect source{image.uvRect.X * w, image.uvRect.Y * h, image.uvRect.Width * w,
                      image.uvRect.Height * h};
    target.DrawTexture(*texture, source, rect, look.tint, look.texture);
}

int PixelSize(float size, float pixelsPerUnit) {
    // Size 14 at 1.5 pixels per unit gives 21. The floor of 1 keeps strongly shrunk text from
    // asking for a font of size 0.
    return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
}

void DrawGraphic(DrawTarget& target, Graphic& graphic, const Rect& rect, const Look& look) {
    // The first matching type wins, and a graphic of any other type draws nothing. A new kind of
    // graphic needs its own branch here.
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        DrawImage(target, *image, rect, look);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        DrawRawImage(target, *raw, rect, look);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        TextLayout layout;
        layout.text = text->GetText();
        layout.font = text->GetFont();
        layout.pixelSize = PixelSize(static_cast<float>(text->fontSize), look.pixelsPerUnit);
        layout.alignment = text->alignment;
        layout.wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
        layout.autoSize = text->resizeTextForBestFit;
        layout.minSize = PixelSize(static_cast<float>(text->resizeTextMinSize), look.pixelsPerUnit);
        layout.maxSize = PixelSize(static_cast<float>(text->resizeTextMaxSize), look.pixelsPerUnit);
        DrawLabel(target, graphic, layout, rect, look.tint, look.texture);
    } else if (const auto* label = dynamic_cast<const TextMeshLabel*>(&graphic)) {
        TextLayout layout;
        layout.text = label->GetText();
        layout.font = label->GetFont();
        layout.pixelSize = PixelSize(label->fontSize, look.pixelsPerUnit);
        layout.alignment = label->alignment;
        layout.wrap = label->enableWordWrapping;
        layout.autoSize = label->enableAutoSizing;
        layout.minSize = PixelSize(label->fontSizeMin, look.pixelsPerUnit);
        layout.maxSize = PixelSize(label->fontSizeMax, look.pixelsPerUnit);
        DrawLabel(target, graphic, layout, rect, look.tint, look.texture);
    }
}

void DrawItem(DrawTarget& target, const Item& item) {
    Graphic& graphic = *item.graphic;
    const RectTransform& rectTransform = graphic.GetRectTransform();
    // The screen rectangle is normalised, so a negative size shows in the own rectangle only.
    const Rect local = rectTransform.GetRect();
    const Rect rect = RectTransformUtility::ScreenRectangle(rectTransform);
    // Written as !(x > 0) so that NaN sizes are rejected along with zero and negative ones.
    if (!(local.Width > 0.0f) || !(local.Height > 0.0f) || !(rect.Width > 0.0f) ||
        !(rect.Height > 0.0f)) {
        return;
    }
    const float alpha = CombinedCanvasGroups(graphic.GetSceneObject()).alpha;
    if (!(alpha > 0.0f)) {
        return;
    }
    Look look;
    const Color& own = graphic.GetColor();
    look.tint = own;
    // Its own copy once made, else the shared one.
    if (const Material* material = graphic.GetMaterial()) {
        const Color& m = material->GetColor();
        look.tint = Color(own.r * m.r, own.g * m.g, own.b * m.b, own.a * m.a);
        if (material->GetFloat("_EffectAmount") > 0.0f) {
            look.texture = TextureLook::Greyed;
            // The tint must lose its colour too; a red tint over a greyed texture would make the
            // picture red again.
            look.tint = Greyed(look.tint);
        }
    }
    look.tint.a *= alpha;
    // A rectangle 100 units wide that covers 150 pixels gives 1.5. The check above has already
    // ruled out a zero local width.
    look.pixelsPerUnit = rect.Width / local.Width;

    if (item.clipped) {
        // An empty clip returns before PushClip, so each push that does happen is matched by the
        // PopClip after drawing.
        if (!(item.clip.Width > 0.0f) || !(item.clip.Height > 0.0f)) {
            return;
        }
        target.PushClip(item.clip);
    }
    DrawGraphic(target, graphic, rect, look);
    if (item.clipped) {
        target.PopClip();
    }
}

} // namespace

void DrawCanvases(DrawTarget& target) {
    ForgetDeadLabels();
    std::vector<Item> items;
    // Only canvases that pass the filter take a rank, while drawIndex runs on across all of them.
    int rank = 0;
    int drawIndex = 0;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (!canvas->IsRootCanvas() || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        Collect(canvas->GetSceneObject(), rank++, canvas->sortingOrder, false, Rect{}, drawIndex,
                items);
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Compares sorting order first, then rank, then index: keys (0, 1, 7) draw before (1, 0,
        // 2). What draws later covers what came earlier.
        return std::tie(a.sortingOrder, a.canvasRank, a.drawIndex) <
               std::tie(b.sortingOrder, b.canvasRank, b.drawIndex);
    });
    for (const Item& item : items) {
        DrawItem(target, item);
    }
}

} // namespace Engine
