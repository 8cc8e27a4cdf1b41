// Font faces: the file through the capped opener, FreeType's face over its bytes, the size set.
#include "resources/font_face.h"

#include "common/data_files.h"
#include "common/regular_file.h"

// Opening runs in stages, bytes, then library, then face, and a failure at any stage goes through
// closeFontFace, which also serves reopening and destruction and copes with a half-filled
// FontFace.
FontFace::~FontFace() { closeFontFace(*this); }

FontFaceResult openFontFace(FontFace& font, const char* path, unsigned size, bool logRefusal) {
    closeFontFace(font);
    const FileResult read = logRefusal ? readDataFileLogged("Font", path, fontFileCap, font.bytes)
                                       : readDataFile("Font", path, fontFileCap, font.bytes);
    if (!read.done()) return FontFaceResult::FileFailed;
    if (FT_Init_FreeType(&font.library)) {
        // Nulled so that closeFontFace skips FT_Done_FreeType for a library that was never made.
        font.library = nullptr;
        closeFontFace(font);
        return FontFaceResult::LibraryFailed;
    }
    if (FT_New_Memory_Face(font.library, reinterpret_cast<const FT_Byte*>(font.bytes.data()),
                           static_cast<FT_Long>(font.bytes.size()), 0, &font.face)) {
        font.face = nullptr;
        closeFontFace(font);
        return FontFaceResult::FileFailed;
    }
    setGameTextSize(font.face, size);
    return FontFaceResult::Opened;
}

void setGameTextSize(FT_Face face, unsigned size) {
    // FreeType takes sizes in 26.6 fixed point, 64 units a point: 24 becomes 1536, a 32-pixel em
    // at 96 dots per inch.
    const FT_F26Dot6 points = static_cast<FT_F26Dot6>(size) * 64;
    FT_Set_Char_Size(face, points, points, fontDotsPerInch, fontDotsPerInch);
}

void closeFontFace(FontFace& font) {
    // The face goes before its library, since FT_Done_FreeType destroys the faces it still owns,
    // and before the bytes it reads.
    if (font.face) FT_Done_Face(font.face);
    if (font.library) FT_Done_FreeType(font.library);
    font.face = nullptr;
    font.library = nullptr;
    // Swapping with a temporary frees the storage, which clear() may keep.
    std::string().swap(font.bytes);
}
