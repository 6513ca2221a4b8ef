#pragma once
// A fresh, empty folder under the system's temporary folder, made with mkdtemp so no other
// test run has it (two checkouts testing at once, ctest running tests side by side), and
// removed with everything in it when the object goes.
//
// Usage:
//   test::UniqueTempFolder folder("gunwake-ui-styles");
//   std::ofstream(folder.Path() / "ui.json") << text;
//   options.dataDir = folder.String();

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace gw::test {

class UniqueTempFolder {
  public:
    explicit UniqueTempFolder(std::string_view prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        path_ = pattern;
    }
    ~UniqueTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    UniqueTempFolder(const UniqueTempFolder&) = delete;
    UniqueTempFolder& operator=(const UniqueTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace gw::test
