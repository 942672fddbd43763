// The words for a refused document: every kind refused has its whole
// sentence, naming the document; text, PDF and PostScript none (they are
// printed, or checked on their own).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "program/document_messages.h"

namespace {

TEST(RefusedKindTexts, AreOneSentenceForEachKindOfTheTable)
{
    const std::vector<std::pair<DocumentKind, std::string>> kinds{
        {DocumentKind::text, ""},
        {DocumentKind::pdf, ""},
        {DocumentKind::postscript, ""},
        {DocumentKind::png, "X.BIN es una imagen PNG, no un texto ni un PDF"},
        {DocumentKind::jpeg, "X.BIN es una imagen JPEG, no un texto ni un PDF"},
        {DocumentKind::gif, "X.BIN es una imagen GIF, no un texto ni un PDF"},
        {DocumentKind::zip, "X.BIN es un archivo ZIP (un documento de oficina lo es), no un texto ni un PDF"},
        {DocumentKind::gzip,
         "X.BIN es un archivo comprimido con gzip, no un texto ni un PDF; para imprimirlo: zcat X.BIN | bifola -"},
        {DocumentKind::elf, "X.BIN es un programa (ELF), no un texto ni un PDF"},
    };
    // Every kind is in the table, from the first to the last.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(DocumentKind::elf) + 1);
    for (std::size_t at = 0; at < kinds.size(); ++at) {
        const auto& [kind, text] = kinds[at];
        ASSERT_EQ(static_cast<std::size_t>(kind), at);
        EXPECT_EQ(refused_kind_text(kind, "X.BIN", false), text) << "kind " << at;
    }
}

// Down a pipe the compressed file has no name of its own: the hint names
// it ARCHIVO; every other refusal is the same sentence.
TEST(RefusedKindTexts, PipedCompressedDocumentGetsAPlaceholder)
{
    EXPECT_EQ(refused_kind_text(DocumentKind::gzip, "(entrada)", true),
              "(entrada) es un archivo comprimido con gzip, no un texto ni un PDF; "
              "para imprimirlo: zcat ARCHIVO | bifola -");
    EXPECT_EQ(refused_kind_text(DocumentKind::png, "(entrada)", true),
              "(entrada) es una imagen PNG, no un texto ni un PDF");
}

}  // namespace
