/*
 * Gives each test its own directory with an art folder for SVG input and an out folder for
 * results, both empty at the start and removed at the end. Tests write sources with write_art,
 * often from flat_svg, run the tool on art() and out(), and read the results back.
 */
#pragma once
// A scratch folder of SVG files for the atlas tool's tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace wrapline::art::testing {

class ArtFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would turn into nested
        // directories: "Atlases/X.Y/game" becomes "Atlases_X.Y_game".
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps runs from other checkouts on this machine apart.
        root_ = std::filesystem::temp_directory_path() / ("wrapline-art-" + std::to_string(getpid()) + "-" + name);
        // A crashed run whose process id has come round again may have left files here.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(art());
        std::filesystem::create_directories(out());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string art() const { return (root_ / "art").string(); }
    std::string out() const { return (root_ / "out").string(); }

    // A w x h sprite filled with one colour, with whatever else `extra` draws.
    static std::string flat_svg(int w, int h, const std::string& colour, const std::string& root_extra = "",
                                const std::string& extra = "") {
        // root_extra lands inside the opening svg tag, so it must begin with a space; extra
        // follows the rect and so paints over it.
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:atlas=\"urn:wrapline:atlas\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) +
               " " + std::to_string(h) + "\"" + root_extra + ">\n  <rect width=\"" + std::to_string(w) +
               "\" height=\"" + std::to_string(h) + "\" fill=\"" + colour + "\"/>" + extra + "\n</svg>\n";
    }

    std::string write_art(const std::string& file, const std::string& text) const {
        const std::string path = art() + "/" + file;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path root_;
};

}  // namespace wrapline::art::testing
