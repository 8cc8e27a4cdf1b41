// HUD: the dashboard, needle, compass, timer and condition, the overlays on request, the playing area.
#include "game/hud.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/frame_time.h"
#include "common/game_flags.h"
#include "common/input_state.h"
#include "common/write_failures.h"
#include "game/failure_notice.h"
#include "game/mission_queue.h"
#include "game/overlay_picture.h"
#include "physics/boat.h"
#include "physics/playing_area.h"
#include "platform/virtual_keys.h"
#include "resources/glyph_font.h"
#include "resources/texture_loader.h"
#include "world/camera.h"

Hud hud;

namespace {

// The keys the HUD reads, by their virtual-key codes.
constexpr int reflectionKey = 'R';
constexpr int debugKey = VK_F1 + 1;  // F2
constexpr int mapKey = VK_TAB;
constexpr int goalKey = 'G';

void drawDebugReadout() {
    // Only the lower 60 % of the panel picture, so the strip is not squeezed.
    glBindTexture(GL_TEXTURE_2D, textureNames[hud.panelSlot]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, debugPanelPictureTop);
    glVertex2f(debugPanelLeft, debugPanelTop);
    glTexCoord2f(1, debugPanelPictureTop);
    glVertex2f(debugPanelRight, debugPanelTop);
    glTexCoord2f(1, 0);
    glVertex2f(debugPanelRight, debugPanelBottom);
    glTexCoord2f(0, 0);
    glVertex2f(debugPanelLeft, debugPanelBottom);
    glEnd();
    // The rate is at most 1000 (the clock counts milliseconds) or inf, and %f of any float has at
    // most 39 digits before the point, six after and a sign: a label and all that fit in 80.
    char line[80];
    std::snprintf(line, sizeof line, "FPS : %f", 1.0 / frameTime);
    printText(line, smallFont, debugLineLeft, debugLineY, 0, 0, 0);
    std::snprintf(line, sizeof line, "GPS X : %f", camera.eyeX);
    printText(line, smallFont, debugLineLeft, debugLineY + debugLineSpacing, 0, 0, 0);
    std::snprintf(line, sizeof line, "GPS Y : %f", camera.eyeZ);
    printText(line, smallFont, debugLineLeft, debugLineY + 2 * debugLineSpacing, 0, 0, 0);
    std::snprintf(line, sizeof line, "Vyska : %f", camera.groundHeight);
    printText(line, smallFont, debugLineLeft, debugLineY + 3 * debugLineSpacing, 0, 0, 0);
}

// A world coordinate in map units, truncated towards zero. A saved game may place the boat at
// any finite coordinate (1e30 as well); beyond a million map units, far off the screen, the
// pointer stays there, as an int cannot hold the rest.
int mapUnits(float world) {
    const float units = world * 0.0625f;
    if (!(units > -1e6f)) return units < 0 ? -1000000 : 0;
    return units < 1e6f ? static_cast<int>(units) : 1000000;
}

void drawMap() {
    // The map multiplies with what lies under it; blending is off when the HUD starts, so the
    // picture itself is drawn opaque and only the function stays set.
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    glBindTexture(GL_TEXTURE_2D, textureNames[hud.mapSlot]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(144, 44);
    glTexCoord2f(1, 0);
    glVertex2f(656, 44);
    glTexCoord2f(1, 1);
    glVertex2f(656, 556);
    glTexCoord2f(0, 1);
    glVertex2f(144, 556);
    glEnd();
    glDisable(GL_BLEND);

    // 16 world units to a map unit over the 8192-unit bay.
    const int mx = mapUnits(camera.eyeX);
    const int mz = mapUnits(camera.eyeZ);
    glPushMatrix();
    glTranslatef(static_cast<float>(144 + mx), static_cast<float>(44 + mz), 0);
    glRotatef(camera.yaw, 0, 0, 1);
    drawUprightPicture(hud.pointerSlot, -8, -8, 8, 8);
    glPopMatrix();
}

void drawGoalPanel() {
    drawUprightPicture(hud.panelSlot, goalPanelLeft, goalPanelTop, goalPanelRight, goalPanelBottom);
    for (int i = 0; i < goalLineCount; ++i)
        printText(hud.goalLines[i].c_str(), smallFont, goalLineLeft, goalLineY + goalLineSpacing * i, 0.2f, 0.2f,
                  0.2f);
}

bool outside(float value, float low, float high) { return value < low || value > high; }

}  // namespace

void loadHudTextures() {
    struct Picture {
        int* slot;
        const char* path;
    };
    const Picture pictures[] = {
        {&hud.dashboardSlot, "data/textures/hud/hud.bmp"},
        {&hud.compassSlot, "data/textures/hud/kompas-up.bmp"},
        {&hud.poweredSlot, "data/textures/hud/powered.bmp"},
        {&hud.mapSlot, "data/textures/mapa.bmp"},
        {&hud.pointerSlot, "data/textures/hud/mapa_kur.bmp"},
        {&hud.promptSlot, "data/textures/hud/podtext.bmp"},
        {&hud.panelSlot, "data/textures/hud/zatext.bmp"},
        {&hud.topSlot, "data/textures/hud/top.bmp"},
        {&hud.infoSlot, "data/textures/hud/info.bmp"},
        {&hud.logoSlot, "data/textures/hud/logo_pellmark.bmp"},
    };
    for (const Picture& picture : pictures) {
        *picture.slot = nextTextureSlot;
        loadBitmapTexture(picture.path);
        // Each is drawn whole, stretched to the picture area's size; a picture that failed has
        // no slot of its own to clamp (the next picture's, or the world's, takes it).
        if (nextTextureSlot > *picture.slot) clampSlotToEdge(*picture.slot);
    }
}

std::string formatTimerText(double timeLeft) {
    const int s = static_cast<int>(timeLeft);
    // Two ints with their signs and the separators: 24 bytes hold every value.
    char text[24];
    std::snprintf(text, sizeof text, s % 60 >= 10 ? "%i:%i" : "%i:0%i", s / 60, s % 60);
    return text;
}

bool timerIsRed(double timeLeft) { return static_cast<int>(timeLeft) <= 30; }

std::string formatConditionText(int condition) {
    char text[16];
    std::snprintf(text, sizeof text, "%i%%", condition);
    return text;
}

bool conditionIsRed(int condition) { return condition <= 30; }

const char* savedGameFailureText() {
    return language == 0 ? "Hru se nepoda\xF8ilo ulo\x9Eit" : "The game could not be saved";
}

void drawHud() {
    glDisable(GL_DEPTH_TEST);
    // The right 224 units of the dashboard picture lie off the screen.
    drawUprightPicture(hud.dashboardSlot, 0, dashboardTop, 1024, 600);

    // The needle turns clockwise on screen one degree per unit of speed, from 115 degrees left of up.
    glPushMatrix();
    glTranslatef(65, 538, 0);
    glRotatef(std::fabs(playerBoat.speed) - 115.0f, 0, 0, 1);
    drawUprightPicture(hud.pointerSlot, -4, -40, 4, 10);
    glPopMatrix();

    if (keyState[reflectionKey]) {
        reflectionsEnabled = !reflectionsEnabled;
        keyState[reflectionKey] = false;
    }
    if (keyState[debugKey]) drawDebugReadout();
    if (keyState[mapKey]) drawMap();
    if (keyState[goalKey]) drawGoalPanel();

    drawUprightPicture(hud.infoSlot, infoBoxLeft, infoBoxTop, infoBoxRight, infoBoxBottom);

    missionQueue.timeLeft -= frameTime;
    hud.timerText = formatTimerText(missionQueue.timeLeft);
    const float timerRed = timerIsRed(missionQueue.timeLeft) ? 1.0f : 0.0f;
    printText(hud.timerText.c_str(), smallFont, infoTextLeft, timerY, timerRed, 0, 0);
    const float conditionRed = conditionIsRed(playerBoat.boatCondition) ? 1.0f : 0.0f;
    printText(formatConditionText(playerBoat.boatCondition).c_str(), smallFont, infoTextLeft, conditionY,
              conditionRed, 0, 0);

    glPushMatrix();
    glTranslatef(166, 561, 0);
    glRotatef(-camera.yaw, 0, 0, 1);
    drawUprightPicture(hud.compassSlot, -40, -40, 40, 40);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();

    const float x = playerBoat.position.x, z = playerBoat.position.z;
    // The warning is in Czech in both languages.
    if (outside(x, playingAreaLow, playingAreaHigh) || outside(z, playingAreaLow, playingAreaHigh)) {
        printText("Opou\x9At\xEDte hern\xED \xFAzem\xED,", largeFont, 300, 280, 1, 0, 0);
        printText("     ihned se oto\xE8te", largeFont, 300, 310, 1, 0, 0);
    }
    // Below every fixed text and above the dashboard, on a box of its own.
    if (writeFailureShown(SavedGameWriteFailure, frameTime))
        drawFailureNotice(savedGameFailureText(), saveFailureX, saveFailureY);
    if (beyondHardLimit(x, z)) playerBoat.collisionFlag = true;
}
