// Test support: the OpenAL configuration that leaves a process without a sound device.
#include "support/sound_device.h"

#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

bool disableSoundDevice() {
    static TempFolder folder;
    static const bool disabled = [] {
        const std::string config = folder.write(
            "alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + folder.file("missing/out.wav") + "\n");
        return setenv("ALSOFT_CONF", config.c_str(), 1) == 0;
    }();
    return disabled;
}
