/*
 * Checks how a lookup ends: with a function and an empty error, or with null and an error that
 * gives the reason. A function the program itself exports wins before the module is opened, so the
 * first test can pass a path that does not exist. The second asks for a name nothing defines,
 * which sends the lookup on to the module.
 */
#include "platform/modules/module_function.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wrapline {
namespace {

TEST(ModuleFunction, TheProgramsOwnCopyComesFirst) {
    // The test programs link libcurl's client in and export its maker.
    std::string error;
    EXPECT_NE(find_module_function("/nonexistent/libwrapline_http.so", "wrapline_make_http_client", "HTTP", error),
              nullptr);
    EXPECT_EQ(error, "");
}

TEST(ModuleFunction, AModuleWithoutTheFunctionSaysWhy) {
    struct Case {
        const char* what;
        std::string module;
        std::string error;
    };
    // Where a load fails, the expected text stops at the colon, since the system loader's own
    // words follow.
    const std::vector<Case> cases = {
        {"no module found", "", "no test module beside the program"},
        {"no such file", "/nonexistent/libwrapline_test.so",
         "the test module /nonexistent/libwrapline_test.so did not load: "},
        {"not a library", WRAPLINE_SOURCE_DIR "/content/build.json", "did not load: "},
        {"a library without it", "libm.so.6", "the test module libm.so.6 has no wrapline_no_such_function"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(find_module_function(c.module, "wrapline_no_such_function", "test", error), nullptr) << c.what;
        EXPECT_THAT(error, ::testing::HasSubstr(c.error)) << c.what;
    }
}

}  // namespace
}  // namespace wrapline
