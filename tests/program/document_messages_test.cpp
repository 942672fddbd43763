// The words for a refused document: every kind refused has its name, text
// and PDF none.
#include <gtest/gtest.h>

#include "program/document_messages.h"

namespace {

TEST(DocumentKindNames, NameEveryRefusedKindAndNoneForTextOrPdf)
{
    EXPECT_EQ(kind_name(DocumentKind::text), "");
    EXPECT_EQ(kind_name(DocumentKind::pdf), "");
    for (DocumentKind kind : {DocumentKind::postscript, DocumentKind::png, DocumentKind::jpeg, DocumentKind::gif,
                              DocumentKind::zip, DocumentKind::gzip, DocumentKind::elf})
        EXPECT_NE(kind_name(kind), "") << static_cast<int>(kind);
}

}  // namespace
