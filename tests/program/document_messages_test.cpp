// The words for a refused document: every kind refused has its name, text
// and PDF none.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "program/document_messages.h"

namespace {

// The kinds, and each one's name as the refusal says it ("PATH es una
// imagen PNG, no un texto ni un PDF"): text and PDF are not refused, so
// they have none.
TEST(DocumentKindNames, AreTheNamesOfTheTableOfKinds)
{
    const std::vector<std::pair<DocumentKind, std::string_view>> kinds{
        {DocumentKind::text, ""},
        {DocumentKind::pdf, ""},
        {DocumentKind::postscript, "PostScript"},
        {DocumentKind::png, "una imagen PNG"},
        {DocumentKind::jpeg, "una imagen JPEG"},
        {DocumentKind::gif, "una imagen GIF"},
        {DocumentKind::zip, "un archivo ZIP (un documento de oficina lo es)"},
        {DocumentKind::gzip, "un archivo comprimido con gzip"},
        {DocumentKind::elf, "un programa (ELF)"},
    };
    // Every kind is in the table, from the first to the last.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(DocumentKind::elf) + 1);
    for (std::size_t at = 0; at < kinds.size(); ++at) {
        const auto [kind, name] = kinds[at];
        ASSERT_EQ(static_cast<std::size_t>(kind), at);
        EXPECT_EQ(kind_name(kind), name) << "kind " << at;
    }
}

}  // namespace
