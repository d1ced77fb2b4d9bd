#pragma once
// A data folder of one test's own, new and empty under the temp directory and
// removed when the test ends. `wire` points runtime options at it with the
// app's files service, so game code under test reads and writes real files
// (and the store is the prefs file there):
//
//     testing::TempDataFolder data;
//     Runtime rt(data.wire(my_options()));
//     runtime().files().write("CustomAds/a/a.mp4", bytes);

#include <stdlib.h>

#include <cassert>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "platform/files/data_folder.h"

namespace wrapline::testing {

class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wrapline-data-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = ::mkdtemp(buffer.data());
        assert(made && "a temporary data folder");
        path_ = made ? made : "";
    }
    ~TempDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    RuntimeOptions wire(RuntimeOptions options = {}) const {
        options.data_dir = path_.string();
        options.services.files = DataFolder::make;
        return options;
    }

    // Straight from the disk, past the service under test; "" when missing.
    std::string read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void put(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

}  // namespace wrapline::testing
