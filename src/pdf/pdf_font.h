// The monospaced font the sheets are drawn in: found with fontconfig, drawn
// by cairo, its glyphs looked up once per character.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/draw_error.h"

// The family every page is drawn in; it has every glyph of code page 437.
inline constexpr const char* pdf_font_family = "DejaVu Sans Mono";

// Sizes of the font at one unit, the share of the em each takes.
struct FontMetrics {
    double advance = 0.6;  // every glyph's advance
    double ascent = 0.9;   // above the baseline
    double descent = 0.2;  // below it
};

class PdfFont {
    struct Found {
        cairo_font_face_t* face;
    };

public:
    // The font, or null with the reason in error.
    static std::unique_ptr<PdfFont> find(DrawError& error);
    explicit PdfFont(Found found);  // takes the face over
    ~PdfFont();
    PdfFont(const PdfFont&) = delete;
    PdfFont& operator=(const PdfFont&) = delete;

    cairo_font_face_t* face() const { return face_; }
    const cairo_font_options_t* options() const { return options_; }
    const FontMetrics& metrics() const { return metrics_; }

    // The glyph drawn for a character (.notdef, 0, where the font has none).
    unsigned long glyph(char32_t character);

private:
    cairo_font_face_t* face_;
    cairo_font_options_t* options_;
    cairo_scaled_font_t* unit_font_;
    FontMetrics metrics_;
    std::vector<long> near_glyphs_;  // characters below near_limit; -1 not looked up
    std::unordered_map<char32_t, unsigned long> far_glyphs_;
};
