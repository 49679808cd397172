/*
 * Compares a drawn picture with a stored PNG, or rewrites the stored one when the environment asks
 * for it. The stages run from cheap to costly: update, missing golden, size mismatch, then pixels.
 * Each failing stage first writes the drawing out, so its path in the message points to a file
 * that can be opened.
 */
#include "tests/support/GoldenImage.h"

#include "engine/assets/Texture2D.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace TestSupport {

namespace {

namespace fs = std::filesystem;

void WritePng(const fs::path& file, const Engine::Texture2D& picture) {
    fs::create_directories(file.parent_path());
    const std::vector<std::uint8_t> png = picture.EncodeToPng();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Null stands both for a file that cannot be opened and for one whose decoding throws, so the
// caller reports either as a missing golden.
std::unique_ptr<Engine::Texture2D> ReadPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        return Engine::Texture2D::FromPng(file.filename().string(), bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

::testing::AssertionResult MatchesGolden(const std::string& name, const Engine::Texture2D& picture,
                                         int tolerance) {
    const fs::path golden = fs::path(QUEL_FIXTURES_DIR) / "golden" / (name + ".png");
    const char* update = std::getenv("QUEL_UPDATE_GOLDEN");
    // Just the exact value "1" switches to writing; "0", "true" or an empty value still compare.
    if (update != nullptr && std::string(update) == "1") {
        WritePng(golden, picture);
        return ::testing::AssertionSuccess();
    }
    const fs::path actual = fs::absolute("golden-diff") / (name + ".actual.png");
    std::unique_ptr<Engine::Texture2D> expected = ReadPng(golden);
    if (expected == nullptr) {
        WritePng(actual, picture);
        return ::testing::AssertionFailure()
               << "no golden picture " << golden << "; drawn: " << actual
               << " (QUEL_UPDATE_GOLDEN=1 writes it)";
    }
    // Must come before the pixel loop, which reads both pictures by the drawing's width and
    // height.
    if (expected->GetWidth() != picture.GetWidth() ||
        expected->GetHeight() != picture.GetHeight()) {
        WritePng(actual, picture);
        return ::testing::AssertionFailure()
               << golden << " is " << expected->GetWidth() << " x " << expected->GetHeight()
               << ", the drawing " << picture.GetWidth() << " x " << picture.GetHeight()
               << "; drawn: " << actual;
    }
    Engine::Texture2D difference(name + ".diff", picture.GetWidth(), picture.GetHeight());
    int differing = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const Engine::Color32 a = picture.GetPixel(x, y);
            const Engine::Color32 b = expected->GetPixel(x, y);
            // The limit is inclusive and applies to each channel by itself: with a tolerance of 2,
            // 100 against 102 matches and 100 against 103 does not.
            const bool same = std::abs(a.r - b.r) <= tolerance &&
                              std::abs(a.g - b.g) <= tolerance &&
                              std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
            // Matching pixels are drawn at a quarter of their brightness and opaque, so the red
            // ones stand out while the picture stays recognisable.
            difference.SetPixel(x, y,
                                same ? Engine::Color32(a.r / 4, a.g / 4, a.b / 4, 255)
                                     : Engine::Color32(255, 0, 0, 255));
            differing += same ? 0 : 1;
        }
    }
    // One differing pixel is enough to fail; the difference picture is written only in that case.
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    const fs::path diff = fs::absolute("golden-diff") / (name + ".diff.png");
    WritePng(actual, picture);
    WritePng(diff, difference);
    return ::testing::AssertionFailure()
           << differing << " pixels of " << name << " differ beyond " << tolerance << " from "
           << golden << "; drawn: " << actual << ", difference: " << diff;
}

} // namespace TestSupport
