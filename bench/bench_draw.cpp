// A 1280 x 720 frame of 500 sprites and 200 widgets with 50 texts, drawn by the frame drawer,
// against SDL's own software renderer drawing the same textures at the same places in a plain
// loop: the floor that drawing through this library cannot go below.
#include "engine/EngineTypes.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 500;
constexpr int kWidgets = 200;
constexpr int kTexts = 50;
// Used only by the plain SDL loop. If the font is not at this path, that loop runs without its
// labels.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Squares are 8 pixels wide. Pixel (0, 0) gives 0 + 0, even, so it is dark and opaque; (8, 0)
// gives 1, odd, so it is light, and y < 4 makes it half transparent; (8, 4) is light and opaque.
// The texture therefore holds pixels that need real blending.
std::unique_ptr<Engine::Texture2D> Checker(const std::string& name, int size) {
    auto texture = std::make_unique<Engine::Texture2D>(name, size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            texture->SetPixel(x, y,
                              dark ? Engine::Color32(230, 60, 40, 255)
                                   : Engine::Color32(250, 210, 40, x < 4 || y < 4 ? 128 : 255));
        }
    }
    return texture;
}

// One scene of the frame, built once: where each picture lands is read back from the engine so
// the plain loop draws exactly the same rectangles.
struct Scene {
    Engine::Player player;
    // The sprites below are built from raw pointers to these textures, so the textures must be
    // declared first; they are then also destroyed last.
    std::unique_ptr<Engine::Texture2D> spriteTexture = Checker("Sprites", 64);
    std::unique_ptr<Engine::Texture2D> widgetTexture = Checker("Widgets", 32);
    std::unique_ptr<Engine::Sprite> sprite =
        std::make_unique<Engine::Sprite>("Sprite", spriteTexture.get(), Engine::Rect{0, 0, 64, 64});
    std::unique_ptr<Engine::Sprite> widgetSprite =
        std::make_unique<Engine::Sprite>("Widget", widgetTexture.get(), Engine::Rect{0, 0, 32, 32});
    std::vector<SDL_FRect> spriteRects;
    std::vector<SDL_FRect> widgetRects;
    std::vector<SDL_FRect> textRects;
    std::vector<std::string> texts;

    Scene() {
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Global());
        // Set before the camera is asked for screen points, since those depend on the size of the
        // screen.
        Engine::Canvas::SetScreenSize({kWidth, kHeight});
        Engine::SceneObject& eye = Engine::SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 0, -10});
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        // This is half the visible height, so 10 units fill 720 pixels, or 72 pixels per unit.
        camera.orthographicSize = 5;
        for (int i = 0; i < kSprites; ++i) {
            Engine::SceneObject& object = Engine::SceneObject::Create("Sprite" + std::to_string(i));
            // A grid of 25 columns and 20 rows: x runs from -8.5 to 8.3 and y from -4.5 to 4.05,
            // within the view. Depth cycles through 0 to 6, so neighbours in creation order lie at
            // different depths. With an orthographic camera depth does not move the picture, which
            // is why the screen point can be taken at z = 0.
            const float x = -8.5f + static_cast<float>(i % 25) * 0.7f;
            const float y = -4.5f + static_cast<float>(i / 25) * 0.45f;
            object.GetTransform().SetPosition({x, y, static_cast<float>(i % 7)});
            object.AddComponent<Engine::SpriteRenderer>().SetSprite(sprite.get());
            // The sprite is 64 pixels at 100 per unit; the camera shows 10 units in 720 pixels.
            const Engine::Vector3 centre = camera.WorldToScreenPoint({x, y, 0});
            // 0.64 units at 72 pixels per unit give a side of 46.08 pixels.
            const float side = 0.64f * kHeight / 10.0f;
            // Engine screen coordinates grow upward and SDL's grow downward, so y is flipped. At y
            // = -4.5 the centre is 36 pixels above the bottom, and the top edge is 720 - 36 -
            // 23.04 = 660.96.
            spriteRects.push_back({centre.x - side / 2, kHeight - centre.y - side / 2, side, side});
        }
        Engine::SceneObject& root = Engine::SceneObject::Create("Canvas");
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>();
        for (int i = 0; i < kWidgets; ++i) {
            Engine::SceneObject& widget =
                Engine::SceneObject::Create("Widget" + std::to_string(i), &root.GetTransform());
            auto& rect = widget.AddComponent<Engine::RectTransform>();
            // With anchors and pivot at the lower left corner, the anchored position is the
            // widget's own lower left corner, which the rectangles below rely on.
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.pivot = {0, 0};
            // 20 columns by 10 rows. The last widget starts at (1198, 614) and ends at (1254,
            // 654), so none is clipped by the 1280 x 720 frame.
            rect.anchoredPosition = {static_cast<float>(20 + (i % 20) * 62),
                                     static_cast<float>(20 + (i / 20) * 66)};
            rect.sizeDelta = {56, 40};
            // The first 50 widgets become texts and the other 150 become images. A text and its
            // rectangle are added together, because the SDL loop pairs them by index. For i = 0
            // the top edge is 720 - 20 - 40 = 660.
            if (i < kTexts) {
                texts.push_back("Label " + std::to_string(i));
                widget.AddComponent<Engine::Text>().SetText(texts.back());
                textRects.push_back(
                    {rect.anchoredPosition.x, kHeight - rect.anchoredPosition.y - 40, 56, 40});
            } else {
                widget.AddComponent<Engine::Image>().SetSprite(widgetSprite.get());
                widgetRects.push_back(
                    {rect.anchoredPosition.x, kHeight - rect.anchoredPosition.y - 40, 56, 40});
            }
        }
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

void DrawFrame(benchmark::State& state) {
    Shared(); // built before the timing starts
    // The target and the drawer are reused between frames, so their creation stays out of the
    // timing.
    Engine::DrawTarget target(kWidth, kHeight);
    Engine::FrameDrawer drawer;
    for (auto _ : state) {
        drawer.Draw(target);
        benchmark::ClobberMemory();
    }
}

// The canvas pass alone, over the same frame: which half of the drawing costs what.
void DrawCanvasesOnly(benchmark::State& state) {
    Shared();
    Engine::DrawTarget target(kWidth, kHeight);
    // The loop itself issues no clear, as in the SDL variant with `sprites` false.
    for (auto _ : state) {
        Engine::DrawCanvases(target);
        benchmark::ClobberMemory();
    }
}

// SDL alone: the same textures uploaded once, the texts rendered once, then per frame a clear
// and one copy per picture (with `sprites` false, only the widgets' and texts' copies).
void DrawPlainSdl(benchmark::State& state, bool sprites) {
    Scene& scene = Shared();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    // The software renderer draws straight into the surface's memory, so the surface must outlive
    // it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    auto upload = [&](const Engine::Texture2D& texture) {
        SDL_Texture* made =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture.GetWidth(), texture.GetHeight());
        // The row length is in bytes, four for each RGBA pixel: 256 for the 64-pixel texture.
        SDL_UpdateTexture(made, nullptr, texture.GetRawTextureData().data(),
                          texture.GetWidth() * 4);
        // The renderer's blend mode above covers fills and lines only; copies follow the mode of
        // the texture.
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        return made;
    };
    SDL_Texture* spriteCopy = upload(*scene.spriteTexture);
    SDL_Texture* widgets = upload(*scene.widgetTexture);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(kFont, 14);
    std::vector<SDL_Texture*> labels;
    for (const std::string& text : scene.texts) {
        SDL_Surface* rendered =
            font != nullptr ? TTF_RenderUTF8_Blended(font, text.c_str(), {0, 0, 0, 255}) : nullptr;
        // A label that could not be rendered still takes a slot as null, which keeps `labels` in
        // step with `textRects`. Freeing a null surface does nothing.
        labels.push_back(rendered != nullptr ? SDL_CreateTextureFromSurface(renderer, rendered)
                                             : nullptr);
        SDL_FreeSurface(rendered);
    }
    for (auto _ : state) {
        // The clear belongs to the sprite half. Without it the widgets are painted over the
        // previous frame, which costs the same number of copies.
        if (sprites) {
            SDL_SetRenderDrawColor(renderer, 140, 200, 240, 255);
            SDL_RenderClear(renderer);
            for (const SDL_FRect& rect : scene.spriteRects) {
                SDL_RenderCopyF(renderer, spriteCopy, nullptr, &rect);
            }
        }
        for (const SDL_FRect& rect : scene.widgetRects) {
            SDL_RenderCopyF(renderer, widgets, nullptr, &rect);
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // The whole label is stretched to its 56 x 40 rectangle, whatever size the text was
            // rendered at.
            SDL_RenderCopyF(renderer, labels[i], nullptr, &scene.textRects[i]);
        }
        // SDL may queue draw calls. Flushing makes the pixels get written inside the timed
        // iteration instead of at some later call.
        SDL_RenderFlush(renderer);
        benchmark::ClobberMemory();
    }
    // Textures go before the renderer, because destroying the renderer also frees the textures
    // that belong to it; the surface goes last.
    for (SDL_Texture* label : labels) {
        SDL_DestroyTexture(label);
    }
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    SDL_DestroyTexture(spriteCopy);
    SDL_DestroyTexture(widgets);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace

BENCHMARK(DrawFrame)->Name("frame_draw/ours")->Unit(benchmark::kMillisecond);
// The captured flag selects the variant: true adds the clear and the 500 sprites, to match the
// full frame, while false below matches the canvas pass.
BENCHMARK_CAPTURE(DrawPlainSdl, frame, true)
    ->Name("frame_draw/reference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawCanvasesOnly)->Name("canvas_draw/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPlainSdl, canvas, false)
    ->Name("canvas_draw/reference")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
