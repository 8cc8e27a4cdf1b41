// Test support: puts a global back as it was when the holder ends, also when a failed assertion
// ends the test early.
#pragma once

template <typename T>
struct Restore {
    T& global;
    T saved;

    explicit Restore(T& value) : global(value), saved(value) {}
    ~Restore() { global = saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
};
