// Test support: points the freedesktop data and config folders of every test program (and of the
// games it starts) at a folder of its own in the build tree, before any test runs.
#include <cstdlib>
#include <string>

namespace {

struct PrivateHome {
    PrivateHome() {
        setenv("XDG_CONFIG_HOME", (std::string(TEST_HOME) + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (std::string(TEST_HOME) + "/data").c_str(), 1);
    }
};

const PrivateHome privateHome;

}  // namespace
