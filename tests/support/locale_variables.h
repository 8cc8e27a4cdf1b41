// Test support: the locale variables that choose the game's first language, set for one test.
#pragma once

#include <string>

// Sets LC_ALL, LC_MESSAGES and LANG for its lifetime (null: unset) and puts back what they were
// when it ends.
struct LocaleVariables {
    LocaleVariables(const char* lcAll, const char* lcMessages, const char* lang);
    ~LocaleVariables();
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

    // The values before, each with whether it was set.
    struct Saved {
        bool set = false;
        std::string value;
    } saved[3];
};

// The three variables' names, in the order above.
extern const char* const localeVariableNames[3];
