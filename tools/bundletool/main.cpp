// bundletool: packs a content folder into a content bundle and its manifest.
//
//     bundletool pack DIR -o OUT
//
// DIR holds "assets.json" (the asset database's manifest) and the files it lists; OUT is the
// bundle file, and OUT.manifest is written beside it.

#include "engine/bundle/BundleManifest.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: bundletool pack DIR -o OUT\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "pack") != 0 || std::strcmp(argv[3], "-o") != 0) {
        return Usage();
    }
    try {
        Engine::PackedBundle packed = Engine::PackBundle(argv[2], argv[4]);
        std::cout << packed.bundleFile.string() << ": " << packed.manifest.names.size()
                  << " assets, " << packed.manifest.size << " bytes, hash "
                  << packed.manifest.hash.ToString() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "bundletool: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
