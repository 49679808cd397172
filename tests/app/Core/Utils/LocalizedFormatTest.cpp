/*
 * Formats a table of texts with the same two arguments, 42 and "pack", and checks each result
 * together with the error lines captured for it.
 */
#include "app/Core/Utils/LocalizedFormat.h"

#include "engine/log/Debug.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar::Utils {
namespace {

TEST(LocalizedFormatTest, FormatsATextAndShowsOneThatDoesNotFormatAsItIsWithOneErrorLine) {
    struct Case {
        const char* text;
        const char* expected;
        bool logged;
    };
    // A width pads on the left: {0,3} turns 42 into three characters, hence the two spaces after
    // "Level". Unused arguments are no error, as "no placeholder" shows.
    const Case cases[] = {
        {"{0}%", "42%", false},
        {"Level {0,3}: {1}", "Level  42: pack", false},
        {"no placeholder", "no placeholder", false},
        {"{2} of {0}", "{2} of {0}", true}, // a placeholder the arguments lack
        {"100{", "100{", true},             // malformed
        {"{a}", "{a}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::LogCapture log;
        EXPECT_EQ(LocalizedFormat::Fmt(c.text, 42, std::string("pack")), c.expected);
        std::vector<std::string> errors = log.Texts(Engine::LogType::Error);
        ASSERT_EQ(errors.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // A result of 0 from rfind with position 0 means "starts with"; the reason after the
            // prefix is left open.
            EXPECT_EQ(errors[0].rfind(std::string("[LocalizedFormat]: text does not format [") +
                                          c.text + "]: ",
                                      0),
                      0u)
                << errors[0];
        }
    }
}

} // namespace
} // namespace Quelmar::Utils
