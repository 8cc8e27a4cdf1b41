// Test support: setting and restoring the locale variables.
#include "support/locale_variables.h"

#include <cstdlib>

// Swaps three environment variables for the lifetime of an object. One index links the names here,
// the constructor's values and the saved entries, so all three must keep the same order.
const char* const localeVariableNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

LocaleVariables::LocaleVariables(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[3] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
        const char* before = std::getenv(localeVariableNames[i]);
        saved[i].set = before != nullptr;
        // Copied at once, because setenv or unsetenv may invalidate the pointer getenv returned.
        if (before) saved[i].value = before;
        if (values[i])
            setenv(localeVariableNames[i], values[i], 1);
        else
            unsetenv(localeVariableNames[i]);
    }
}

LocaleVariables::~LocaleVariables() {
    for (int i = 0; i < 3; ++i) {
        if (saved[i].set)
            setenv(localeVariableNames[i], saved[i].value.c_str(), 1);
        else
            unsetenv(localeVariableNames[i]);
    }
}
