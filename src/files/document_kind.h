// What a document is, by its first bytes: a PDF, one of the kinds of file
// that are plainly not text (each known by the bytes it starts with), or
// else text, whatever bytes it holds.
#pragma once

#include <cstddef>
#include <string_view>

enum class DocumentKind { text, pdf, postscript, png, jpeg, gif, zip, gzip, elf };

// How many of the first bytes the kind is read from: a PDF's header may
// stand anywhere in them.
inline constexpr std::size_t kind_bytes = 1024;

// The kind of a document that starts with these bytes (up to kind_bytes
// of them; fewer for a shorter file). A PDF holds "%PDF-" and a digit;
// the other kinds start with their signature. Everything else is text:
// high bytes, NUL bytes and control characters included.
DocumentKind document_kind(std::string_view first_bytes);
