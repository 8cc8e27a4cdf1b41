// Font faces: a TrueType file read through the capped opener and opened by FreeType at a text size.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "resources/font_sizes.h"

// One open face and the library that made it. The face reads its tables from bytes, which
// therefore live as long as it does: a copy or a move would leave a face reading bytes that are
// another object's or gone, so a FontFace is neither copied nor moved. It closes itself when it
// ends.
struct FontFace {
    std::string bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();
};

enum class FontFaceResult { Opened, FileFailed, LibraryFailed };

// Reads the font file at path (a data name looked up as readDataFile does, the player's file
// first; a refusal is logged when logRefusal is set) and opens its face at the text size size
// (setGameTextSize). A face font held before is closed first. On anything but Opened nothing
// stays open.
FontFaceResult openFontFace(FontFace& font, const char* path, unsigned size, bool logRefusal);

// Sets face to size points at fontDotsPerInch both ways: the one scale at which every glyph of
// the game's texts is measured and laid out, by the game and by the content generator alike.
void setGameTextSize(FT_Face face, unsigned size);

// Closes the face and its library and lets go of the bytes; a face never opened is left alone.
void closeFontFace(FontFace& font);
