#include "files/document_kind.h"

namespace {

struct Signature {
    std::string_view start;
    DocumentKind kind;
};

// The bytes each kind starts with. Office documents (OpenDocument, the
// formats of Word and Excel since 2007) are ZIP files.
constexpr Signature signatures[] = {
    {"%!", DocumentKind::postscript},
    {"\xc5\xd0\xd3\xc6", DocumentKind::postscript},  // a DOS EPS file's binary header
    {"\x89PNG\r\n\x1a\n", DocumentKind::png},
    {"\xff\xd8\xff", DocumentKind::jpeg},
    {"GIF87a", DocumentKind::gif},
    {"GIF89a", DocumentKind::gif},
    {"PK\x03\x04", DocumentKind::zip},
    {"PK\x05\x06", DocumentKind::zip},  // an empty archive
    {"\x1f\x8b", DocumentKind::gzip},
    {"\x7f" "ELF", DocumentKind::elf},
};

// The digit tells a header from a mere mention: "%PDF-1.4" counts, "%PDF-x" does not, and the
// search then goes on one byte further.
bool holds_pdf_header(std::string_view bytes)
{
    constexpr std::string_view header = "%PDF-";
    for (std::size_t at = bytes.find(header); at != std::string_view::npos; at = bytes.find(header, at + 1)) {
        std::size_t digit = at + header.size();
        if (digit < bytes.size() && bytes[digit] >= '0' && bytes[digit] <= '9')
            return true;
    }
    return false;
}

}  // namespace

DocumentKind document_kind(std::string_view first_bytes)
{
    // Longer input is cut, so a header past kind_bytes is not found.
    first_bytes = first_bytes.substr(0, kind_bytes);
    // Signatures win over the PDF search: a ZIP with "%PDF-1" among its first bytes is still a
    // ZIP.
    for (const Signature& signature : signatures)
        if (first_bytes.starts_with(signature.start))
            return signature.kind;
    return holds_pdf_header(first_bytes) ? DocumentKind::pdf : DocumentKind::text;
}
