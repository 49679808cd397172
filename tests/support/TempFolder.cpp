/*
 * Makes a uniquely named folder when the object is built and deletes it with its contents in the
 * destructor, ignoring errors so that cleanup throws none.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace TestSupport {

TempFolder::TempFolder() {
    // mkdtemp writes the chosen name over the trailing X's of this same string, so `pattern` holds
    // the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "quel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    _path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace TestSupport
