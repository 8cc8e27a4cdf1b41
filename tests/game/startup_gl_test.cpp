// Tests for the startup sequence, each run in a process of its own from a copy of the generated
// data: the texture slots in load order and their shift when a picture is missing, the pier
// records, the loading picture on screen before the models load, the state it leaves, and the
// two ways it refuses or survives bad ground: no multitexturing, no land above the palms' line.
#include "game/startup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/window.h"
#include "common/diagnostic_log.h"
#include "common/game_flags.h"
#include "game/credits.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "models/model_draw.h"
#include "models/vertex_pool.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "platform/message_box.h"
#include "platform/sound.h"
#include "resources/bmp_file.h"
#include "resources/game_sounds.h"
#include "resources/texture_loader.h"
#include "support/data_mirror.h"
#include "support/gl_window.h"
#include "support/sound_device.h"
#include "support/temp_folder.h"
#include "world/shore_wave.h"
#include "world/sky_box.h"
#include "world/terrain.h"

namespace {

// What a child process saw of its startup; plain data, sent back through a pipe.
struct Report {
    bool opened = false;
    int backgroundSlot = -1, waveSlot = -1, terrainSlot = -1, skySlot = -1;
    int dashboardSlot = -1, logoSlot = -1, firstModelSlot = -1;
    int pierIds[32] = {};
    int pierCount = 0;
    bool inGame = true;
    int menuState = -1;
    float scrollY = 0;
    bool menuMusicOnChannel0 = false;
    int playerModel = -1, menuModel = -1;
    float menuBoatX = 0, menuBoatZ = 0, menuBoatHeading = 0;
    int vegetation = 0;
    // The loading screen, as presented.
    int presents = 0;
    std::size_t poolVerticesAtPresent = 0;
    int slotsAtPresent = -1;
    int pictureSamples = 0, pictureMatches = 0, captionPixels = 0;
    char firstBox[256] = {};
    char firstBoxTitle[32] = {};
};

Report report;

int lowestModelSlot() {
    int lowest = 1000;
    auto visit = [&](const ModelInstance& instance) {
        for (const MeshRange& range : instance.nearRanges) lowest = std::min(lowest, int(range.textureSlot));
        for (const MeshRange& range : instance.farRanges) lowest = std::min(lowest, int(range.textureSlot));
    };
    for (const auto& list : sceneryLists)
        for (const ModelInstance& instance : list) visit(instance);
    for (const auto& list : vegetationLists)
        for (const ModelInstance& instance : list) visit(instance);
    for (const ModelInstance& instance : vehicleModels) visit(instance);
    return lowest;
}

// The presented frame must be the loading picture, upright at one texel a pixel, with the caption.
void recordLoadingScreen() {
    ++report.presents;
    report.poolVerticesAtPresent = vertexPool.positions.size();
    report.slotsAtPresent = nextTextureSlot;
    const std::vector<std::uint8_t> frame = readBackBuffer();
    BitmapImage picture;
    if (decodeBitmap("data/textures/loading.bmp", picture)) {
        for (int y = 10; y < 560; y += 37)
            for (int x = 10; x < 790; x += 41) {
                const int column = x * picture.width / 1024;
                const int row = (1023 - y) * picture.height / 1024;
                const std::uint8_t* t = &picture.rgba[(std::size_t(row) * picture.width + column) * 4];
                if (t[3] != 0) continue;  // colour-keyed: cut by the alpha test
                const Rgb p = pixelAt(frame, x, y);
                ++report.pictureSamples;
                if (std::abs(p.r - t[0]) < 24 && std::abs(p.g - t[1]) < 24 && std::abs(p.b - t[2]) < 24)
                    ++report.pictureMatches;
            }
        for (int y = 562; y < 586; ++y)
            for (int x = 598; x < 800; ++x) {
                const int column = x * picture.width / 1024;
                const int row = (1023 - y) * picture.height / 1024;
                const std::uint8_t* t = &picture.rgba[(std::size_t(row) * picture.width + column) * 4];
                const Rgb p = pixelAt(frame, x, y);
                if (std::min({p.r, p.g, p.b}) > 200 && std::min({t[0], t[1], t[2]}) < 150) ++report.captionPixels;
            }
    }
    swapBuffers(gameWindow.window);
}

bool recordingStartup() {
    presentStartupFrame = recordLoadingScreen;
    return runStartup();
}

void fillReport() {
    report.backgroundSlot = gameFlow.backgroundSlot;
    report.waveSlot = shoreWaveTemplate.textureSlot;
    report.terrainSlot = terrain.textureSlot;
    report.skySlot = skyBox.firstSlot;
    report.dashboardSlot = hud.dashboardSlot;
    report.logoSlot = hud.logoSlot;
    report.firstModelSlot = lowestModelSlot();
    report.pierCount = int(std::min<std::size_t>(pierList.size(), 32));
    for (int i = 0; i < report.pierCount; ++i) report.pierIds[i] = pierList[i].pierId;
    report.inGame = inGame;
    report.menuState = gameFlow.menuState;
    report.scrollY = credits.scrollY;
    report.menuMusicOnChannel0 = FSOUND_IsPlaying(0) && soundChannelSample(0) == gameSounds.menuMusic;
    report.playerModel = playerBoat.modelIndex;
    report.menuModel = menuBoat.modelIndex;
    report.menuBoatX = menuBoat.position.x;
    report.menuBoatZ = menuBoat.position.z;
    report.menuBoatHeading = menuBoat.orientation.y;
    for (const auto& list : vegetationLists) report.vegetation += int(list.size());
}

struct Scenario {
    std::vector<std::string> leftOut;  // data files the run goes without
    bool flatLowGround = false;        // the whole map 6 units high: no land above 15
    bool withoutMultitexture = false;
};

// Runs the startup in a child process inside a mirror of the generated data; returns its report
// and, through log, what it wrote to its diagnostic log.
Report runStartupIn(const TempFolder& folder, const Scenario& scenario, std::string& log) {
    Report result;
    if (!mirrorFolder("data", folder.file("data"), scenario.leftOut)) return result;
    if (scenario.flatLowGround) {
        // Grey 48 is 6 units above the water with the game's height scale.
        std::vector<std::uint8_t> grey(128 * 128 * 3, 48);
        std::remove(folder.file("data/textures/heightmap4.bmp").c_str());
        if (!writeBitmap(folder.file("data/textures/heightmap4.bmp"), 128, 128, grey)) return result;
    }
    int channel[2];
    if (pipe(channel) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (chdir(folder.path.c_str()) != 0) _exit(2);
        openDiagnosticLog("out.out");
        disableSoundDevice();
        if (scenario.withoutMultitexture) setenv("GL_ARB_multitexture", "0", 1);
        answerMessageBoxesAutomatically(IDYES);
        windowStartup = recordingStartup;
        report.opened = openWindow(800, 600, 32, false);
        if (report.opened) fillReport();
        if (!answeredMessageBoxes().empty()) {
            std::strncat(report.firstBox, answeredMessageBoxes()[0].text.c_str(), sizeof report.firstBox - 1);
            std::strncat(report.firstBoxTitle, answeredMessageBoxes()[0].title.c_str(), sizeof report.firstBoxTitle - 1);
        }
        const bool sent = write(channel[1], &report, sizeof report) == ssize_t(sizeof report);
        _exit(sent ? 0 : 3);
    }
    close(channel[1]);
    const bool received = read(channel[0], &result, sizeof result) == ssize_t(sizeof result);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the startup's process failed";
    std::ifstream logFile(folder.file("out.out"));
    log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
    return result;
}

// The startup in a folder of its own, removed again when it has reported.
Report runStartupAlone(const Scenario& scenario, std::string& log) {
    TempFolder folder;
    return runStartupIn(folder, scenario, log);
}

// The full startup on every generated file, run once for the tests that read it.
const Report& fullStartup() {
    static TempFolder folder;
    static std::string log;
    static const Report full = runStartupIn(folder, Scenario{}, log);
    return full;
}

TEST(StartupGlTest, EveryFileLoadsIntoItsSlot) {
    const Report& r = fullStartup();
    ASSERT_TRUE(r.opened);
    struct Case {
        const char* what;
        int slot, expected;
    };
    const Case cases[] = {
        {"menu background", r.backgroundSlot, 2}, {"shore wave", r.waveSlot, 4},
        {"terrain colour", r.terrainSlot, 5},     {"sky box top", r.skySlot, 8},
        {"HUD dashboard", r.dashboardSlot, 15},   {"HUD logo", r.logoSlot, 24},
        {"first model texture", r.firstModelSlot, 25},
    };
    for (const Case& c : cases) EXPECT_EQ(c.slot, c.expected) << c.what;
}

TEST(StartupGlTest, PierRecordsFollowTheBuiltInTable) {
    const Report& r = fullStartup();
    ASSERT_TRUE(r.opened);
    const std::vector<int> expected = {0, 1, 2, 3, 4, 6, 8, 2, 3, 4, 6, 8, 5, 7, 9};
    EXPECT_EQ(std::vector<int>(r.pierIds, r.pierIds + r.pierCount), expected);
}

TEST(StartupGlTest, LoadingPictureIsOnScreenBeforeTheModelsLoad) {
    const Report& r = fullStartup();
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(r.presents, 1) << "the loading screen is presented exactly once";
    EXPECT_EQ(r.poolVerticesAtPresent, 0u) << "models or terrain were loaded before the loading screen";
    EXPECT_EQ(r.slotsAtPresent, 2) << "only the spray sprite and the loading picture come before it";
    ASSERT_GT(r.pictureSamples, 100);
    EXPECT_GT(r.pictureMatches, r.pictureSamples * 9 / 10) << "the loading picture is not upright on screen";
    EXPECT_GT(r.captionPixels, 40) << "no white caption at the bottom right";
}

TEST(StartupGlTest, EndsInTheMainMenuWithTheBoatsPlacedAndTheMenuMusic) {
    const Report& r = fullStartup();
    ASSERT_TRUE(r.opened);
    EXPECT_FALSE(r.inGame);
    EXPECT_EQ(r.menuState, 0);
    EXPECT_EQ(r.scrollY, 1250.0f);
    EXPECT_TRUE(r.menuMusicOnChannel0);
    // initBoat leaves model 0; the placement after it sets the models.
    EXPECT_EQ(r.playerModel, 1);
    EXPECT_EQ(r.menuModel, 2);
    EXPECT_EQ(r.menuBoatX, 4350.0f);
    EXPECT_EQ(r.menuBoatZ, 1186.0f);
    EXPECT_EQ(r.menuBoatHeading, 60.0f);
    EXPECT_EQ(r.vegetation, 16000);
}

TEST(StartupGlTest, AMissingPictureShiftsEveryLaterSlotDownByOne) {
    std::string log;
    const Report r = runStartupAlone(Scenario{{"textures/hud/kurzor.bmp"}}, log);
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(r.backgroundSlot, 2);
    EXPECT_EQ(r.waveSlot, 3);
    EXPECT_EQ(r.terrainSlot, 4);
    EXPECT_EQ(r.logoSlot, 23);
    EXPECT_EQ(r.firstModelSlot, 24);
}

TEST(StartupGlTest, TerrainWithoutGroundAbove15StillStarts) {
    std::string log;
    Scenario flat;
    flat.flatLowGround = true;
    const Report r = runStartupAlone(flat, log);
    ASSERT_TRUE(r.opened);
    EXPECT_FALSE(r.inGame);
    EXPECT_EQ(r.vegetation, 0);
    // The eight plant sets give up, one log line each; the stones find their beach everywhere.
    int lines = 0;
    for (std::size_t at = log.find("SCATTER : "); at != std::string::npos; at = log.find("SCATTER : ", at + 1)) ++lines;
    EXPECT_EQ(lines, 8) << log.substr(0, 2000);
    EXPECT_NE(log.find("SCATTER : data/models/palma_max.ASE gave up after 5000000 draws, 0 of 5000 placed"),
              std::string::npos);
}

TEST(StartupGlTest, WithoutMultitexturingRefusesToStartAndSaysWhy) {
    std::string log;
    Scenario plain;
    plain.withoutMultitexture = true;
    const Report r = runStartupAlone(plain, log);
    EXPECT_FALSE(r.opened);
    EXPECT_NE(std::strstr(r.firstBox, "GL_ARB_multitexture"), nullptr) << r.firstBox;
    EXPECT_STREQ(r.firstBoxTitle, "ERROR");
    EXPECT_EQ(r.presents, 0);
}

}  // namespace
