#pragma once
// A file's bytes, whole, for tests that check what was written (or kept).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace wrapline::testing {

inline std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void put_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace wrapline::testing
