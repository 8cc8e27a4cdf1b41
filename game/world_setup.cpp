// World setup: scenery-file and built-in placements, boats, seeded scattering, client arrays, light.
#include "game/world_setup.h"

#include <GL/gl.h>

#include <cstring>

#include "common/data_files.h"
#include "common/diagnostic_log.h"
#include "game/boat_links.h"
#include "game/built_in_placements.h"
#include "models/ase_loader.h"
#include "models/model_draw.h"
#include "models/pool_arrays.h"
#include "models/vertex_pool.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "platform/gl_extensions.h"
#include "resources/random.h"
#include "resources/scenery_file.h"
#include "world/camera.h"
#include "world/shore_wave.h"
#include "world/sky_box.h"
#include "world/terrain.h"

namespace {

// Refills the shared instanceTemplate and places nothing itself; the placing functions set its
// pose and push copies of it.
void loadModel(const char* path, float scale) {
    resetModelInstance(instanceTemplate);
    loadAseModel(instanceTemplate, path, scale, 0);
}

void place(const BuiltInPlacement& p) {
    // For a Ground row p.y is an offset from the terrain: ground at 12 with p.y 3 gives 15.
    // Otherwise p.y is the height itself.
    const float y = p.height == PlacementHeight::Ground ? heightAt(p.x, p.z) + p.y : p.y;
    instanceTemplate.position = Vector3(p.x, y, p.z);
    instanceTemplate.rotation = Vector3(p.rotationX, p.rotationY, p.rotationZ);
    sceneryLists[patchIndexAt(p.x, p.z)].push_back(instanceTemplate);
    // A negative pierId means no pier record. The record takes the resolved y, not p.y, so it
    // agrees with the placed model.
    if (p.pierId >= 0) {
        PierRecord record;
        buildPierRecord(record, p.x, y, p.z, p.rotationX, p.rotationY, p.rotationZ, p.pierId, p.footprintKind);
        pierList.push_back(record);
    }
}

// A vehicle model: loaded into both slots, filed at the origin in the vehicle list.
void addVehicleModel(const char* path, float scale) {
    resetModelInstance(instanceTemplate);
    loadAseModel(instanceTemplate, path, scale, 0);
    loadAseModel(instanceTemplate, path, scale, 1);
    instanceTemplate.position = Vector3(0, 0, 0);
    vehicleModels.push_back(instanceTemplate);
}

struct ScatterSet {
    const char* nearModel;
    const char* farModel;  // null: no far form
    float scale;
    int copies;
    bool vegetation;  // true: ground above 15 into the vegetation lists; false: beach stones
};

// Tries random points and keeps those whose ground suits the set. A rejected draw uses up two
// random numbers as well, so changing one set's copies or height limits also moves the sets
// scattered after it.
void scatter(const ScatterSet& set) {
    resetModelInstance(instanceTemplate);
    loadAseModel(instanceTemplate, set.nearModel, set.scale, 0);
    if (set.farModel) loadAseModel(instanceTemplate, set.farModel, set.scale, 1);
    // Generous: the island's ground takes a few draws per copy; a map without it stops here.
    const long long maxDraws = 1000LL * set.copies;
    int placed = 0;
    // The loop ends at whichever limit comes first: a set of 20 copies stops after 20000 draws
    // even when fewer are placed.
    for (long long draw = 0; placed < set.copies && draw < maxDraws; ++draw) {
        const float x = nextRandom() * 0.25f;
        const float z = nextRandom() * 0.25f;
        const float y = heightAt(x, z);
        // Both bands exclude their limits: ground at exactly 15 takes neither plants nor stones.
        const bool accepted = set.vegetation ? y > 15 : (y < 15 && y > -2);
        if (!accepted) continue;
        instanceTemplate.position = Vector3(x, y, z);
        instanceTemplate.rotation = Vector3(0, 0, 0);
        auto& lists = set.vegetation ? vegetationLists : sceneryLists;
        lists[patchIndexAt(x, z)].push_back(instanceTemplate);
        ++placed;
    }
    if (placed < set.copies)
        diagnosticLog << "SCATTER : " << set.nearModel << " gave up after " << maxDraws << " draws, " << placed
                      << " of " << set.copies << " placed" << std::endl;
}

}  // namespace

// The order of the lines matters: one with an empty path skips both branches below and places the
// template left by the line before it, with its own pose. After a refused line that template is
// the reset one.
void placeSceneryLines(const std::vector<SceneryLine>& lines) {
    for (const SceneryLine& line : lines) {
        if (!line.path.empty() && isDataName(line.path)) {
            loadModel(line.path.c_str(), 1.0f);
        } else if (!line.path.empty()) {
            // The file names the model; one outside the data folders is not read, and the line
            // places what a missing model gives: nothing to draw.
            resetModelInstance(instanceTemplate);
            diagnosticLog << "Model " << line.path << " refused: outside the data folders" << std::endl;
        }
        // Without yOnGround the ground counts as 0, which makes line.y the absolute height.
        const float ground = line.yOnGround ? heightAt(line.x, line.z) : 0;
        instanceTemplate.position = Vector3(line.x, ground + line.y, line.z);
        instanceTemplate.rotation = Vector3(line.rotationX, line.rotationY, line.rotationZ);
        sceneryLists[patchIndexAt(line.x, line.z)].push_back(instanceTemplate);
    }
}

void placeBuiltInScenery() {
    const BuiltInPlacement* previous = nullptr;
    for (const BuiltInPlacement& p : builtInPlacements) {
        // A row of the model just placed reuses it; the same model at another scale is loaded again.
        if (!previous || std::strcmp(previous->model, p.model) != 0 || previous->scale != p.scale)
            loadModel(p.model, p.scale);
        previous = &p;
        if (p.vehicle) {
            instanceTemplate.position = Vector3(0, 0, 0);
            vehicleModels.push_back(instanceTemplate);
        }
        // Sets the row's real pose over the zero position used for the vehicle list. It must run
        // before the powerboats are loaded, because they overwrite the template.
        place(p);
        if (p.vehicle) {
            // A vehicle row so appends three vehicle models in this order: its own, the powerboat
            // at scale 1, the powerboat at scale 3.
            addVehicleModel("data/models/powerboat.ASE", 1);
            addVehicleModel("data/models/powerboat.ASE", 3);
            previous = nullptr;  // the template now holds the powerboat
        }
    }
}

void placeBoats() {
    linkBoatToWorld();
    initBoat(playerBoat);
    initBoat(menuBoat);
    // Assigned after initBoat, so these values stand whatever it sets.
    playerBoat.position = Vector3(4270, 5, 1080);
    playerBoat.orientation.y = 200;
    playerBoat.modelIndex = 1;
    menuBoat.position = Vector3(4350, 1, 1186);
    menuBoat.orientation.y = 60;
    menuBoat.modelIndex = 2;
}

// The two palm rows share the near model and differ only in the far one. Together the rows ask for
// 16000 plants and 60 stones; their order decides which random numbers each set gets.
void scatterVegetationAndRocks() {
    const ScatterSet sets[] = {
        {"data/models/palma_max.ASE", "data/models/palma_LOD.ASE", 0.7f, 5000, true},
        {"data/models/palma_max.ASE", "data/models/palma2_LOD.ASE", 0.7f, 5000, true},
        {"data/models/kytka1.ASE", nullptr, 1, 1000, true},
        {"data/models/kytka2.ASE", nullptr, 1, 1000, true},
        {"data/models/kytka3.ASE", nullptr, 1, 1000, true},
        {"data/models/kytka4.ASE", nullptr, 1, 1000, true},
        {"data/models/kytka5.ASE", nullptr, 1, 1000, true},
        {"data/models/kytka6.ASE", nullptr, 1, 1000, true},
        {"data/models/kamen2.ASE", nullptr, 1, 20, false},
        {"data/models/kamen.ASE", nullptr, 1, 20, false},
        {"data/models/kamen3.ASE", nullptr, 1, 10, false},
        {"data/models/kamen4.ASE", nullptr, 1, 10, false},
    };
    for (const ScatterSet& set : sets) scatter(set);
}

void bindVertexPool() { bindPoolArrays(PoolArrays::indexedBuffers); }

void setUpLighting() {
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 0.5f};
    const float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const float specular[4] = {1, 1, 1, 1};
    // The fourth value, 0, makes this a directional light: x, y and z give the direction towards
    // it. OpenGL transforms it by the modelview matrix current at the glLightfv call below.
    const float position[4] = {5000, 10000, 2500, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 0.07f);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 4.99999997e-9f);
    // Lights back faces with reversed normals; setProgramGlState leaves culling off, so both sides
    // can be seen.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

// Must run before placeWorld, whose placements and camera ask heightAt for the ground.
void loadSeaLandAndSky() {
    loadShoreWaveTexture();
    loadTerrain("data/textures/heightmap4.bmp", "data/textures/terrain4.bmp");
    loadSkyBox();
}

void placeInitialCamera() {
    camera.eyeX = 2300;
    camera.eyeZ = 1800;
    camera.eyeY = heightAt(2300, 1800);
}

// The built-in rows load their first model afresh, so they do not depend on what the scenery file
// left in the template. The vertex pool is bound after scattering, the last step here that loads
// models.
void placeWorld() {
    placeSceneryLines(readSceneryFile("data/data.txt"));
    placeBuiltInScenery();
    placeBoats();
    scatterVegetationAndRocks();
    placeInitialCamera();
    bindVertexPool();
    setUpLighting();
}

// runStartup makes these three calls itself, with the HUD pictures loaded between the first two.
// Visibility comes last, once everything is in its lists.
void loadWorldContent() {
    loadSeaLandAndSky();
    placeWorld();
    updateVisibility();
}
