// Font glyph tables: FreeType's character map and advances of a font, read without rasterising.
#include "resources/font_glyph_table.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>

#include "common/regular_file.h"

bool readGlyphTable(const char* path, unsigned size, GlyphTable& table) {
    // Through the one way in for files, as the game's fonts: the face reads these bytes.
    std::string bytes;
    const char* refusal = nullptr;
    if (!readRegularFile(path, fontFileCap, bytes, refusal)) return false;
    FT_Library library;
    if (FT_Init_FreeType(&library)) return false;
    FT_Face face;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                           0, &face)) {
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Char_Size(face, size * 64, size * 64, 96, 96);
    GlyphTable read;
    bool loaded = true;
    for (int c = 0; c < GlyphTable::glyphCount && loaded; ++c) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        read.hasGlyph[c] = index != 0;
        loaded = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0;
        if (loaded) read.advance[c] = static_cast<int>(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (loaded) table = read;
    return loaded;
}

int textAdvance(const GlyphTable& table, const char* text) {
    std::uint16_t codes[longestDrawnText];
    const int count = mapTextToCodePoints(text, codes);
    int width = 0;
    // A line feed draws nothing and leaves the pen where it was.
    for (int i = 0; i < count; ++i)
        if (codes[i] != '\n') width += table.advance[codes[i]];
    return width;
}
