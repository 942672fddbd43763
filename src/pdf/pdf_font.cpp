/*
 * Finds one font family through fontconfig, wraps the match in a cairo face, and answers which
 * glyph index a character has. match_font decides for both the availability check and
 * PdfFont::find, so the two apply the same tests. The constructor makes a scaled font of size one,
 * which glyph() and the metrics both read, so it has to exist before the first lookup.
 */
#include "pdf/pdf_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "text/cp437.h"

namespace {

// Box drawing and blocks (U+2500 to U+259F) lie below this.
constexpr char32_t near_limit = 0x2600;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// What fontconfig offers for the family: its best match always exists, so it
// is checked to be that family, monospaced, and a file of its own.
Pattern match_font(DrawError& error)
{
    // Set before the first step, so that each early return below reports font_missing; only an
    // accepted match clears it.
    error = {DrawFault::font_missing, pdf_font_family, {}};
    if (!FcInit())
        return nullptr;
    Pattern wanted(FcPatternCreate());
    if (!wanted)
        return nullptr;
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(pdf_font_family));
    FcPatternAddInteger(wanted.get(), FC_SPACING, FC_MONO);
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    if (!found || result != FcResultMatch)
        return nullptr;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int spacing = FC_PROPORTIONAL;
    // Both strings belong to found and are not freed here. Only the first family name is compared,
    // ignoring case.
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        strcasecmp(reinterpret_cast<const char*>(family), pdf_font_family) != 0 ||
        FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
        spacing != FC_MONO)
        return nullptr;
    error = {};
    return found;
}

}  // namespace

bool pdf_font_available(DrawError& error) { return match_font(error) != nullptr; }

std::unique_ptr<PdfFont> PdfFont::find(DrawError& error)
{
    Pattern pattern = match_font(error);
    if (!pattern)
        return nullptr;
    // cairo keeps its own reference to the pattern, so ours may go when this function returns.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern.get());
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        error = {DrawFault::font_unusable, pdf_font_family, cairo_status_to_string(cairo_font_face_status(face))};
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return std::make_unique<PdfFont>(Found{face});
}

PdfFont::PdfFont(Found found)
    : face_(found.face), options_(cairo_font_options_create()), near_glyphs_(near_limit, -1)
{
    // Outlines at their exact sizes: the PDF is scaled, never hinted.
    cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    cairo_matrix_t unit;
    cairo_matrix_init_identity(&unit);
    // With both matrices identity the em is one unit, so the extents read as shares of it.
    unit_font_ = cairo_scaled_font_create(face_, &unit, &unit, options_);

    cairo_font_extents_t font{};
    cairo_scaled_font_extents(unit_font_, &font);
    cairo_glyph_t zero{glyph(U'0'), 0, 0};
    cairo_text_extents_t text{};
    cairo_scaled_font_glyph_extents(unit_font_, &zero, 1, &text);
    // PdfSheets divides by these: a cell 6 points wide over an advance of 0.6 gives a scale of 10.
    // The defaults stay unless the font gives usable values, which keeps the divisors above zero.
    if (text.x_advance > 0)
        metrics_.advance = text.x_advance;
    if (font.ascent > 0 && font.descent >= 0) {
        metrics_.ascent = font.ascent;
        metrics_.descent = font.descent;
    }
}

PdfFont::~PdfFont()
{
    cairo_scaled_font_destroy(unit_font_);
    cairo_font_options_destroy(options_);
    cairo_font_face_destroy(face_);
}

unsigned long PdfFont::glyph(char32_t character)
{
    // -1 means not asked yet, while 0 is a stored answer, so a character the font lacks is looked
    // up only once. U+2588 indexes the vector; U+2603 goes to the map.
    if (character < near_limit && near_glyphs_[character] >= 0)
        return static_cast<unsigned long>(near_glyphs_[character]);
    if (character >= near_limit) {
        auto known = far_glyphs_.find(character);
        if (known != far_glyphs_.end())
            return known->second;
    }
    std::string text;
    utf8_append(text, character);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long id = 0;
    // Given a null array cairo allocates one, freed below. Any result but exactly one glyph leaves
    // id at 0.
    if (cairo_scaled_font_text_to_glyphs(unit_font_, 0, 0, text.data(), static_cast<int>(text.size()),
                                         &glyphs, &count, nullptr, nullptr, nullptr) ==
            CAIRO_STATUS_SUCCESS &&
        count == 1)
        id = glyphs[0].index;
    cairo_glyph_free(glyphs);
    if (character < near_limit)
        near_glyphs_[character] = static_cast<long>(id);
    else
        far_glyphs_.emplace(character, id);
    return id;
}
