// bundletool: packs a content folder into a content bundle and its manifest.
//
//     bundletool pack DIR -o OUT
//
// DIR holds "assets.json" (the asset database's manifest) and the files it lists; OUT is the
// bundle file, and OUT.manifest is written beside it. Graphs are listed in their stored form
// (*.bytes), which the build compiles from the graph sources: pack the laid-out content
// (build/content), not the source folder. On failure each line of the error goes to the standard
// error after "bundletool: ", nothing is written, and the exit code is 1.

#include "engine/bundle/BundleManifest.h"

#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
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
        std::istringstream lines(error.what());
        for (std::string line; std::getline(lines, line);) {
            std::cerr << "bundletool: " << line << "\n";
        }
        return 1;
    }
    return 0;
}
