// Model builders: each builds one model file of data/models/ with the textures it names.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "models/ase_writer.h"
#include "toolkit/brushes.h"

// A model and its bitmaps; each bitmap is written as data/models/textures/<file name>.
struct BuiltModel {
    AseModel model;
    std::vector<std::pair<std::string, Canvas>> textures;
};

// A material whose diffuse bitmap is data/models/textures/<file name>, written with backslashes.
AseMaterial modelMaterial(const std::string& name, const std::string& textureFile);

BuiltModel buildPier();        // molo.ASE: the short pier, loaded at scale 2
BuiltModel buildLongPier();    // molo2.ASE: the long pier, loaded at scale 1
BuiltModel buildBar();         // bar.ASE: a beach bar hut
BuiltModel buildLighthouse();  // majak.ASE
BuiltModel buildBuoy();        // bojka.ASE
BuiltModel buildCrate();       // bedna.ASE
BuiltModel buildBarrel();      // sud.ASE: cargo on the piers
BuiltModel buildFishBox();     // prepravka.ASE: the fishermen's catch on the piers
BuiltModel buildPowerboat();   // powerboat.ASE
BuiltModel buildWreck();       // vrak.ASE
BuiltModel buildAircraft();    // ho_229.ASE: a flying wing
BuiltModel buildRocks();       // skaly.ASE: a cluster of rocks
BuiltModel buildStone(int variant);  // kamen.ASE, kamen2.ASE, kamen3.ASE, kamen4.ASE (variant 1..4)
BuiltModel buildPalm();              // palma_max.ASE
BuiltModel buildFarPalm(int variant);  // palma_LOD.ASE (1) and palma2_LOD.ASE (2)
BuiltModel buildFlower(int variant);   // kytka1.ASE .. kytka6.ASE
