// Font faces: the file through the capped opener, FreeType's face over its bytes, the size set.
#include "resources/font_face.h"

#include "common/regular_file.h"

FontFaceResult openFontFace(FontFace& font, const char* path, unsigned size, bool logRefusal) {
    font = FontFace();
    const FileResult read = logRefusal ? readRegularFileLogged("Font", path, fontFileCap, font.bytes)
                                       : readRegularFile(path, fontFileCap, font.bytes);
    if (!read.done()) return FontFaceResult::FileFailed;
    if (FT_Init_FreeType(&font.library)) {
        font.library = nullptr;
        return FontFaceResult::LibraryFailed;
    }
    if (FT_New_Memory_Face(font.library, reinterpret_cast<const FT_Byte*>(font.bytes.data()),
                           static_cast<FT_Long>(font.bytes.size()), 0, &font.face)) {
        font.face = nullptr;
        closeFontFace(font);
        return FontFaceResult::FileFailed;
    }
    const FT_F26Dot6 points = static_cast<FT_F26Dot6>(size) * 64;
    FT_Set_Char_Size(font.face, points, points, 96, 96);
    return FontFaceResult::Opened;
}

void closeFontFace(FontFace& font) {
    if (font.face) FT_Done_Face(font.face);
    if (font.library) FT_Done_FreeType(font.library);
    font = FontFace();
}
