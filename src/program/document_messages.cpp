#include "program/document_messages.h"

std::string_view kind_name(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::text:
    case DocumentKind::pdf:
        return {};
    case DocumentKind::postscript:
        return "PostScript";
    case DocumentKind::png:
        return "una imagen PNG";
    case DocumentKind::jpeg:
        return "una imagen JPEG";
    case DocumentKind::gif:
        return "una imagen GIF";
    case DocumentKind::zip:
        return "un archivo ZIP (un documento de oficina lo es)";
    case DocumentKind::gzip:
        return "un archivo comprimido con gzip";
    case DocumentKind::elf:
        return "un programa (ELF)";
    }
    return {};
}
