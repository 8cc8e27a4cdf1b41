// Font glyph tables: FreeType's character map and advances of a font, read without rasterising.
#include "resources/font_glyph_table.h"

#include <cstdint>

#include "resources/font_face.h"

bool readGlyphTable(const char* path, unsigned size, GlyphTable& table) {
    FontFace font;
    if (openFontFace(font, path, size, false) != FontFaceResult::Opened) return false;
    GlyphTable read;
    bool loaded = true;
    for (int c = 0; c < GlyphTable::glyphCount && loaded; ++c) {
        const FT_UInt index = FT_Get_Char_Index(font.face, static_cast<FT_ULong>(c));
        read.hasGlyph[c] = index != 0;
        loaded = FT_Load_Glyph(font.face, index, FT_LOAD_DEFAULT) == 0;
        if (loaded) read.advance[c] = static_cast<int>(font.face->glyph->advance.x >> 6);
    }
    closeFontFace(font);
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
