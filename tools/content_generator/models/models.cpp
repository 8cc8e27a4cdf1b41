// Content generator, models: writes every model of data/models/ and the bitmaps it names.
#include <cstdio>
#include <functional>
#include <set>

#include "models/model_builders.h"
#include "world_steps.h"

// Runs a table of model builders and writes each result as an ASE file, with its bitmaps in a
// textures subfolder. A builder returns the model together with its named canvases, and
// modelMaterial forms the path the model names for its bitmap. That path and the one
// generateModels writes to are put together separately, so a builder must use the same file name
// in both places. The first failure ends the run with false and leaves the files already written.
AseMaterial modelMaterial(const std::string& name, const std::string& textureFile) {
    return {name, "data\\models\\textures\\" + textureFile};
}

bool generateModels(const GeneratorPaths& paths) {
    const std::string modelDir = paths.dataDir + "/models";
    const std::string textureDir = modelDir + "/textures";
    // The textures folder lies inside the models folder, so making it provides both.
    if (!makeFolders(textureDir)) {
        std::fprintf(stderr, "cannot create %s\n", textureDir.c_str());
        return false;
    }
    struct Entry {
        const char* file;
        std::function<BuiltModel()> build;
    };
    // Builders that take a variant are wrapped in lambdas to fit the argument-free signature;
    // buildStone(3) picks stones[2], whose name is kamen3.
    const Entry entries[] = {
        {"molo.ASE", buildPier},
        {"molo2.ASE", buildLongPier},
        {"bar.ASE", buildBar},
        {"majak.ASE", buildLighthouse},
        {"bojka.ASE", buildBuoy},
        {"bedna.ASE", buildCrate},
        {"sud.ASE", buildBarrel},
        {"prepravka.ASE", buildFishBox},
        {"powerboat.ASE", buildPowerboat},
        {"vrak.ASE", buildWreck},
        {"ho_229.ASE", buildAircraft},
        {"skaly.ASE", buildRocks},
        {"kamen.ASE", [] { return buildStone(1); }},
        {"kamen2.ASE", [] { return buildStone(2); }},
        {"kamen3.ASE", [] { return buildStone(3); }},
        {"kamen4.ASE", [] { return buildStone(4); }},
        {"palma_max.ASE", buildPalm},
        {"palma_LOD.ASE", [] { return buildFarPalm(1); }},
        {"palma2_LOD.ASE", [] { return buildFarPalm(2); }},
        {"kytka1.ASE", [] { return buildFlower(1); }},
        {"kytka2.ASE", [] { return buildFlower(2); }},
        {"kytka3.ASE", [] { return buildFlower(3); }},
        {"kytka4.ASE", [] { return buildFlower(4); }},
        {"kytka5.ASE", [] { return buildFlower(5); }},
        {"kytka6.ASE", [] { return buildFlower(6); }},
    };
    // Keyed on the bare file name across all entries: when two models bring the same name, the
    // canvas of the earlier table entry is written.
    std::set<std::string> writtenTextures;
    for (const Entry& entry : entries) {
        const BuiltModel built = entry.build();
        const std::string path = modelDir + "/" + entry.file;
        if (!writeAseModel(path, built.model)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        for (const auto& texture : built.textures) {
            // Models that share a bitmap file paint it identically; write it once.
            if (!writtenTextures.insert(texture.first).second) continue;
            const std::string texturePath = textureDir + "/" + texture.first;
            if (!writeCanvas(texture.second, texturePath)) return false;
        }
    }
    return true;
}
