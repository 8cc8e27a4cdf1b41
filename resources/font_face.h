// Font faces: a TrueType file read through the capped opener and opened by FreeType at a text size.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// One open face and the library that made it. The face reads its tables from bytes, which
// therefore live as long as it does.
struct FontFace {
    std::string bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

enum class FontFaceResult { Opened, FileFailed, LibraryFailed };

// Reads the font file at path (a data name looked up as readDataFile does, the player's file
// first; a refusal is logged when logRefusal is set) and opens its face at
// size points and 96 dots per inch, the one scale every glyph of the game's texts is measured and
// drawn at. On anything but Opened nothing stays open.
FontFaceResult openFontFace(FontFace& font, const char* path, unsigned size, bool logRefusal);

// Closes the face and its library; a face never opened is left alone.
void closeFontFace(FontFace& font);
