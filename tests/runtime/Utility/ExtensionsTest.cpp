/*
 * Checks the two list helpers that move an item to the front or the back of a vector in place. An
 * item not found in the list is added at that end, so the list grows by one.
 */
#include "runtime/Utility/Extensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Quelmar {
namespace {

TEST(ListExtensionsTest, TheItemEndsAtTheChosenEndWhetherOrNotItWasInTheList) {
    struct Case {
        const char* name;
        void (*move)(std::vector<int>&, const int&);
        std::vector<int> list;
        int item;
        std::vector<int> expected;
    };
    // With copies, {2, 1, 2} and item 2 to the bottom loses its first 2, giving {1, 2}, and ends
    // as {1, 2, 2}. To the top, the first 2 is put back where it was.
    const Case cases[] = {
        {"to top, present", &Extensions::MoveItemToTop<int>, {1, 2, 3}, 3, {3, 1, 2}},
        {"to top, absent", &Extensions::MoveItemToTop<int>, {1, 2, 3}, 9, {9, 1, 2, 3}},
        {"to top, only the first copy moves",
         &Extensions::MoveItemToTop<int>,
         {2, 1, 2},
         2,
         {2, 1, 2}},
        {"to top, empty list", &Extensions::MoveItemToTop<int>, {}, 4, {4}},
        {"to bottom, present", &Extensions::MoveItemToBottom<int>, {1, 2, 3}, 1, {2, 3, 1}},
        {"to bottom, absent", &Extensions::MoveItemToBottom<int>, {1, 2, 3}, 9, {1, 2, 3, 9}},
        {"to bottom, only the first copy moves",
         &Extensions::MoveItemToBottom<int>,
         {2, 1, 2},
         2,
         {1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> list = c.list;
        c.move(list, c.item);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(ListExtensionsTest, AnItemThatIsAnElementOfTheListItselfMovesWhole) {
    std::vector<std::string> list = {"first", "second", "third"};
    list.shrink_to_fit(); // the insert must grow the list
    // The argument refers to an element inside the list, which shifts while the list is
    // rearranged, so the helper has to take the value before it changes anything.
    Extensions::MoveItemToTop(list, list[2]);
    EXPECT_EQ(list, (std::vector<std::string>{"third", "first", "second"}));
    Extensions::MoveItemToBottom(list, list[0]);
    EXPECT_EQ(list, (std::vector<std::string>{"first", "second", "third"}));
}

} // namespace
} // namespace Quelmar
