#pragma once

#include <filesystem>

namespace TestSupport {

/// A fresh empty folder under the system's temporary folder, removed with everything in it when
/// the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace TestSupport
