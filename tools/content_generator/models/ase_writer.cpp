// ASE writer: scene header, material list and one GEOMOBJECT block per mesh object.
#include "models/ase_writer.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// A direction in the file's axes until storedNormal converts it for output; averaging is done
// before that conversion.
struct Normal {
    float x, y, z;
};

// Takes the cross product of edges a-b and a-c, so the normal points to the side from which a, b,
// c run counterclockwise. With a = (0,0,0), b = (1,0,0) and c = (0,1,0) it is (0,0,1). The face's
// indices must be valid for object.vertices, as nothing checks them here.
Normal faceNormal(const MeshObject& object, const MeshFace& face) {
    const MeshPoint& a = object.vertices[face.a];
    const MeshPoint& b = object.vertices[face.b];
    const MeshPoint& c = object.vertices[face.c];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    Normal n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area keeps the zero vector, so it adds nothing to the sums that
    // cornerNormal forms.
    if (length > 0.0f) n = {n.x / length, n.y / length, n.z / length};
    return n;
}

// Unlike faceNormal, this never returns a zero vector: when the summed normals cancel out or are
// all zero, the corner gets the file's up direction.
Normal normalised(Normal n) {
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return length > 0.0f ? Normal{n.x / length, n.y / length, n.z / length} : Normal{0.0f, 0.0f, 1.0f};
}

// The game keeps normals exactly as written while it exchanges y and z of every position, and it
// lights with two-sided lighting: the outside of a loaded model faces away from the viewer in
// OpenGL's sense (the exchange reverses the winding), so OpenGL lights it with the negated normal.
// Writing the inward normal in the game's axes makes that negation point outward again, so the
// scenery is shaded as its shape suggests.
Normal storedNormal(Normal fileNormal) { return {-fileNormal.x, -fileNormal.z, -fileNormal.y}; }

// The attribute has the compiler check each call's arguments against its format string, as it does
// for printf.
void line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends one formatted line and its newline. The text is cut at 511 characters, so names and
// bitmap paths must leave room for the rest of their line; the newline is added after the cut and
// is always present.
void line(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    out += buffer;
    out += '\n';
}

// The index is the material's position in AseModel::materials, the number that
// MeshObject::materialRef has to hold to select it.
void writeMaterial(std::string& out, int index, const AseMaterial& material) {
    line(out, "\t*MATERIAL %d {", index);
    line(out, "\t\t*MATERIAL_NAME \"%s\"", material.name.c_str());
    line(out, "\t\t*MATERIAL_CLASS \"Standard\"");
    line(out, "\t\t*MATERIAL_AMBIENT 0.5882\t0.5882\t0.5882");
    line(out, "\t\t*MATERIAL_DIFFUSE 0.5882\t0.5882\t0.5882");
    line(out, "\t\t*MATERIAL_SPECULAR 0.9000\t0.9000\t0.9000");
    line(out, "\t\t*MATERIAL_SHINE 0.1000");
    line(out, "\t\t*MATERIAL_SHINESTRENGTH 0.0000");
    line(out, "\t\t*MATERIAL_TRANSPARENCY 0.0000");
    line(out, "\t\t*MATERIAL_WIRESIZE 1.0000");
    line(out, "\t\t*MATERIAL_SHADING Blinn");
    line(out, "\t\t*MATERIAL_XP_FALLOFF 0.0000");
    line(out, "\t\t*MATERIAL_SELFILLUM 0.0000");
    line(out, "\t\t*MATERIAL_FALLOFF In");
    line(out, "\t\t*MATERIAL_XP_TYPE Filter");
    // The loader finds the bitmap on the fifth line after this one and skips the five after it.
    line(out, "\t\t*MAP_DIFFUSE {");
    line(out, "\t\t\t*MAP_NAME \"%s map\"", material.name.c_str());
    line(out, "\t\t\t*MAP_CLASS \"Bitmap\"");
    line(out, "\t\t\t*MAP_SUBNO 1");
    line(out, "\t\t\t*MAP_AMOUNT 1.0000");
    // This is the fifth line, after name, class, number and amount; adding or removing one above
    // it would move the path away from where the loader looks.
    line(out, "\t\t\t*BITMAP \"%s\"", material.bitmapPath.c_str());
    line(out, "\t\t\t*MAP_TYPE Screen");
    line(out, "\t\t\t*UVW_U_OFFSET 0.0000");
    line(out, "\t\t\t*UVW_V_OFFSET 0.0000");
    line(out, "\t\t\t*UVW_U_TILING 1.0000");
    line(out, "\t\t\t*UVW_V_TILING 1.0000");
    line(out, "\t\t\t*UVW_ANGLE 0.0000");
    line(out, "\t\t\t*UVW_BLUR 1.0000");
    line(out, "\t\t\t*UVW_BLUR_OFFSET 0.0000");
    line(out, "\t\t\t*UVW_NOUSE_AMT 1.0000");
    line(out, "\t\t\t*UVW_NOISE_SIZE 1.0000");
    line(out, "\t\t\t*UVW_NOISE_LEVEL 1");
    line(out, "\t\t\t*UVW_NOISE_PHASE 0.0000");
    line(out, "\t\t\t*BITMAP_FILTER Pyramidal");
    line(out, "\t\t}");
    line(out, "\t}");
}

// Each list is preceded by its count, and the three per-face lists all run over object.faces in
// the same order, so entry i means the same triangle in each of them.
void writeObject(std::string& out, const MeshObject& object) {
    const int v = static_cast<int>(object.vertices.size());
    const int f = static_cast<int>(object.faces.size());
    const int t = static_cast<int>(object.texVertices.size());

    // Per-corner normals: a face's own normal, or for smoothed faces the mean over the faces of
    // the same group that share the vertex.
    std::vector<Normal> faceNormals(f);
    // Computed once up front, because cornerNormal reads these again for every smoothed corner.
    for (int i = 0; i < f; ++i) faceNormals[i] = faceNormal(object, object.faces[i]);
    auto cornerNormal = [&](int faceIndex, int vertex) {
        const MeshFace& face = object.faces[faceIndex];
        // Group 0 must leave here: compared like the other groups below, all flat faces sharing a
        // vertex would be blended together.
        if (face.smoothing == 0) return faceNormals[faceIndex];
        Normal sum{0, 0, 0};
        for (int j = 0; j < f; ++j) {
            const MeshFace& other = object.faces[j];
            if (other.smoothing != face.smoothing) continue;
            // Sharing goes by vertex index, not position, so two vertices at the same point keep a
            // hard edge between their faces. The face itself always matches, so its own normal is
            // part of the sum.
            if (other.a != vertex && other.b != vertex && other.c != vertex) continue;
            sum = {sum.x + faceNormals[j].x, sum.y + faceNormals[j].y, sum.z + faceNormals[j].z};
        }
        // The summed normals have unit length, so each face counts equally whatever its area:
        // (0,0,1) and (1,0,0) give (0.7071, 0, 0.7071).
        return normalised(sum);
    };

    line(out, "*GEOMOBJECT {");
    line(out, "\t*NODE_NAME \"%s\"", object.name.c_str());
    line(out, "\t*NODE_TM {");
    line(out, "\t\t*NODE_NAME \"%s\"", object.name.c_str());
    line(out, "\t\t*INHERIT_POS 0 0 0");
    line(out, "\t\t*INHERIT_ROT 0 0 0");
    line(out, "\t\t*INHERIT_SCL 0 0 0");
    // The rows form an identity transform with no offset, since the vertices below are written in
    // their final coordinates.
    line(out, "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROW1 0.0000\t1.0000\t0.0000");
    line(out, "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000");
    line(out, "\t\t*TM_ROW3 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_POS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_ROTANGLE 0.0000");
    line(out, "\t\t*TM_SCALE 1.0000\t1.0000\t1.0000");
    line(out, "\t\t*TM_SCALEAXIS 0.0000\t0.0000\t0.0000");
    line(out, "\t\t*TM_SCALEAXISANG 0.0000");
    line(out, "\t}");
    line(out, "\t*MESH {");
    line(out, "\t\t*TIMEVALUE 0");
    line(out, "\t\t*MESH_NUMVERTEX %d", v);
    line(out, "\t\t*MESH_NUMFACES %d", f);
    line(out, "\t\t*MESH_VERTEX_LIST {");
    for (int i = 0; i < v; ++i) {
        const MeshPoint& p = object.vertices[i];
        // Positions go out in the file's own axes, unlike the normals, which storedNormal has
        // already put into the game's.
        line(out, "\t\t\t*MESH_VERTEX %4d\t%.4f\t%.4f\t%.4f", i, p.x, p.y, p.z);
    }
    line(out, "\t\t}");
    line(out, "\t\t*MESH_FACE_LIST {");
    for (int i = 0; i < f; ++i) {
        const MeshFace& face = object.faces[i];
        line(out, "\t\t\t*MESH_FACE %4d:    A: %4d B: %4d C: %4d AB:    1 BC:    1 CA:    1\t *MESH_SMOOTHING %d \t*MESH_MTLID %d",
             i, face.a, face.b, face.c, face.smoothing, object.materialRef);
    }
    line(out, "\t\t}");
    line(out, "\t\t*MESH_NUMTVERTEX %d", t);
    line(out, "\t\t*MESH_TVERTLIST {");
    for (int i = 0; i < t; ++i) {
        const MeshUv& uv = object.texVertices[i];
        line(out, "\t\t\t*MESH_TVERT %d\t%.4f\t%.4f\t0.0000", i, uv.u, uv.v);
    }
    line(out, "\t\t}");
    line(out, "\t\t*MESH_NUMTVFACES %d", f);
    line(out, "\t\t*MESH_TFACELIST {");
    for (int i = 0; i < f; ++i) {
        const MeshFace& face = object.faces[i];
        // Texture corners have their own indices, so one vertex can carry different texture
        // coordinates in neighbouring faces. Their order must match A, B, C of the same face
        // above.
        line(out, "\t\t\t*MESH_TFACE %d\t%d\t%d\t%d", i, face.ta, face.tb, face.tc);
    }
    line(out, "\t\t}");
    line(out, "\t\t*MESH_NUMCVERTEX 0");
    line(out, "\t\t*MESH_NORMALS {");
    for (int i = 0; i < f; ++i) {
        const MeshFace& face = object.faces[i];
        const Normal n = storedNormal(faceNormals[i]);
        line(out, "\t\t\t*MESH_FACENORMAL %d\t%.4f\t%.4f\t%.4f", i, n.x, n.y, n.z);
        // The three corner normals follow their face's normal in the order a, b, c; the vertex
        // number alone would not identify a corner, as it recurs in other faces with other
        // normals.
        for (int corner : {face.a, face.b, face.c}) {
            const Normal c = storedNormal(cornerNormal(i, corner));
            line(out, "\t\t\t\t*MESH_VERTEXNORMAL %d\t%.4f\t%.4f\t%.4f", corner, c.x, c.y, c.z);
        }
    }
    line(out, "\t\t}");
    line(out, "\t}");
    line(out, "\t*PROP_MOTIONBLUR 0");
    line(out, "\t*PROP_CASTSHADOW 1");
    line(out, "\t*PROP_RECVSHADOW 1");
    line(out, "\t*MATERIAL_REF %d", object.materialRef);
    line(out, "}");
}

}  // namespace

// Builds the whole file in memory: scene header, then materials, then objects. An empty model
// still yields the header and a material list with count 0.
std::string aseText(const AseModel& model) {
    std::string out;
    line(out, "*3DSMAX_ASCIIEXPORT\t200");
    line(out, "*COMMENT \"%s\"", model.name.c_str());
    line(out, "*SCENE {");
    line(out, "\t*SCENE_FILENAME \"%s.max\"", model.name.c_str());
    line(out, "\t*SCENE_FIRSTFRAME 0");
    line(out, "\t*SCENE_LASTFRAME 100");
    line(out, "\t*SCENE_FRAMESPEED 30");
    line(out, "\t*SCENE_TICKSPERFRAME 160");
    line(out, "\t*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000");
    line(out, "\t*SCENE_AMBIENT_STATIC 0.0000\t0.0000\t0.0000");
    line(out, "}");
    line(out, "*MATERIAL_LIST {");
    line(out, "\t*MATERIAL_COUNT %d", static_cast<int>(model.materials.size()));
    for (size_t i = 0; i < model.materials.size(); ++i) writeMaterial(out, static_cast<int>(i), model.materials[i]);
    line(out, "}");
    for (const MeshObject& object : model.objects) writeObject(out, object);
    return out;
}

// Binary mode keeps the line ends as the bare newlines that line() wrote on every platform. An
// existing file is emptied on opening, so a failed write can leave it incomplete.
bool writeAseModel(const std::string& path, const AseModel& model) {
    const std::string text = aseText(model);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // too, because buffered data may only fail to reach the disk at this point.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
