/*
 * Turns a document's kind and path into the sentence that refuses it, or into an empty string for
 * a kind that is printed. The switch has no default: each refused kind returns from its own case,
 * so what reaches the end has nothing to say. The path goes in as an argument of the translated
 * format, never as part of it.
 */
#include "program/document_messages.h"

#include "text/format_text.h"
#include "text/translation.h"

std::string refused_kind_text(DocumentKind kind, const std::string& path, bool piped)
{
    const char* p = path.c_str();
    switch (kind) {
    case DocumentKind::text:
    case DocumentKind::pdf:
    case DocumentKind::postscript:
        break;
    case DocumentKind::png:
        return format_text(_("%s es una imagen PNG, no un texto ni un PDF"), p);
    case DocumentKind::jpeg:
        return format_text(_("%s es una imagen JPEG, no un texto ni un PDF"), p);
    case DocumentKind::gif:
        return format_text(_("%s es una imagen GIF, no un texto ni un PDF"), p);
    case DocumentKind::zip:
        return format_text(_("%s es un archivo ZIP (un documento de oficina lo es), no un texto ni un PDF"), p);
    case DocumentKind::elf:
        return format_text(_("%s es un programa (ELF), no un texto ni un PDF"), p);
    // The piped form fills one %s and the other fills two, the second inside the command:
    // /tmp/a.gz gives "zcat /tmp/a.gz | bifola -".
    case DocumentKind::gzip:
        if (piped)
            // TRANSLATORS: %s names the input; ARCHIVO stands for the
            // compressed file that the user sent down the pipe.
            return format_text(_("%s es un archivo comprimido con gzip, no un texto ni un PDF; "
                                 "para imprimirlo: zcat ARCHIVO | bifola -"),
                               p);
        // TRANSLATORS: %s is the document's path, twice.
        return format_text(_("%s es un archivo comprimido con gzip, no un texto ni un PDF; "
                             "para imprimirlo: zcat %s | bifola -"),
                           p, p);
    }
    return {};
}
