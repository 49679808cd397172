/*
 * Pins down the text form of generated GUIDs and the rule by which IsValid accepts a string.
 * Generated ids are checked character by character and then handed to IsValid, so generator and
 * validator have to agree; a fixed table covers the strings to refuse.
 */
#include "engine/random/Guid.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Guid, NewGuidIsLowerCaseHexInGroupsOf8_4_4_4_12WithVersion4) {
    for (int i = 0; i < 100; ++i) {
        const std::string id = Guid::NewGuid();
        // Stops here on a wrong length, since the fixed indices 14 and 19 below rely on 36
        // characters.
        ASSERT_EQ(id.size(), 36u);
        for (std::size_t c = 0; c < id.size(); ++c) {
            if (c == 8 || c == 13 || c == 18 || c == 23) {
                ASSERT_EQ(id[c], '-') << id;
            } else {
                ASSERT_TRUE((id[c] >= '0' && id[c] <= '9') || (id[c] >= 'a' && id[c] <= 'f')) << id;
            }
        }
        // Index 14 opens the third group and holds the version digit; index 19 opens the fourth,
        // where the variant bits 10xx leave 8, 9, a or b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_TRUE(Guid::IsValid(id));
    }
}

TEST(Guid, NewGuidsDoNotRepeat) {
    std::set<std::string> ids;
    for (int i = 0; i < 10000; ++i) {
        ids.insert(Guid::NewGuid());
    }
    EXPECT_EQ(ids.size(), 10000u);
}

TEST(Guid, IsValidAcceptsOnlyTheHyphenatedForm) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {"", false},
        {"0f8fad5bd9cb469fa16570867728950e", false},
        {"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
        {"0f8fad5b-d9cb-469f-a165_70867728950e", false},
        {"0f8fad5g-d9cb-469f-a165-70867728950e", false},
        {"0f8fad5-bd9cb-469f-a165-70867728950e", false},
    };
    // Upper case and the all-zero id pass, so IsValid checks neither letter case nor the version
    // digit.
    for (const auto& c : cases) {
        EXPECT_EQ(Guid::IsValid(c.text), c.valid) << c.text;
    }
}

} // namespace
} // namespace Engine
