#pragma once

/// The button layout of the question dialog.
enum class DialogTypeEnum : int {
    Yes = 0,
    YesNo = 1,
    YesNoFAQ = 2,
};
