#pragma once
#include <string_view>

// Phone-only helpers. The desktop has no current Android activity, so they do nothing here.
struct AndroidUtil {
    static void ShowAndroidToastMessage(std::string_view /*message*/) {}
};
