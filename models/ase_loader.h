// ASE loader: reads the accepted subset of ASCII scene exports into the vertex pool.
#pragma once

#include "models/model_instance.h"

// Appends every complete mesh object of the file to the vertex pool as plain triangles (file y
// and z exchanged, positions scaled, normals as read), loads each material's diffuse bitmap into
// the next texture slots, and stores the file's ranges as instance.nearRanges (lodSlot 0),
// instance.farRanges (lodSlot 1) or nowhere (any other value). A data name is looked up as
// readDataFile does (the player's file first). A bitmap must be a data name too (backslashes
// read as slashes): any other is passed over like a missing picture, with a log line "Picture
// <path> refused: outside the data folders". Writes the path and the scaled
// ground-plane bounding box to the diagnostic log. A missing file, a path that names no regular
// file (a device, a pipe) or a file over modelFileCap reads as an empty one after a log line
// "Model <path> refused: <why>"; objects
// cut off by the end of the file or naming corners outside their lists are skipped whole, with a
// line in the log. Returns true in every case.
bool loadAseModel(ModelInstance& instance, const char* path, float scale, int lodSlot);
