// What a document is by its first bytes: the signatures of the kinds that
// are plainly not text, a PDF's header anywhere in the first 1024 bytes,
// and text for everything else, whatever bytes it holds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/document_kind.h"

namespace {

using namespace std::string_literals;

// Each case pairs a document's opening bytes with the kind expected of them, and one parameterized
// test passes the bytes straight to the detector, with no file involved. The cases cover each
// signature, the limit of the PDF search, and near misses that must remain text. A separate test
// at the end ties the kinds to their names.
struct KindCase {
    const char* name;
    std::string bytes;
    DocumentKind kind;
};
// Googletest finds this overload through the argument's type and shows the case's name instead of
// its raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class DocumentKinds : public testing::TestWithParam<KindCase> {};

TEST_P(DocumentKinds, AreToldByTheirFirstBytes)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(document_kind(c.bytes), c.kind);
}

// Long enough to push a PDF header far in but not out: 16 bytes of printer prologue + 1000 + the 6
// of "%PDF-1" end at byte 1022.
const std::string filler(1000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentKinds,
    testing::Values(
        KindCase{"PdfAtTheStart", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj"s, DocumentKind::pdf},
        KindCase{"PdfAfterOtherBytes", "\x1b%-12345X@PJL\r\n" + filler + "%PDF-1.4\n", DocumentKind::pdf},
        // The header's digit is the 1024th byte: still inside.
        KindCase{"PdfHeaderEndingAtByte1024", std::string(1018, 'x') + "%PDF-1", DocumentKind::pdf},
        KindCase{"PdfHeaderPastByte1024", std::string(1019, 'x') + "%PDF-1.4", DocumentKind::text},
        KindCase{"PdfWordWithoutAVersion", "Los archivos %PDF- empiezan asi\r\n", DocumentKind::text},
        KindCase{"PostScript", "%!PS-Adobe-3.0\n%%Pages: 1\n", DocumentKind::postscript},
        KindCase{"PostScriptHoldingAPdfHeader", "%!PS\n% %PDF-1.4\n", DocumentKind::postscript},
        // A DOS EPS file: its binary header, then offsets; its PostScript
        // comes later, after a preview that may hold anything.
        KindCase{"DosEps", "\xC5\xD0\xD3\xC6\x1e\x00\x00\x00"s + "%PDF-1.4", DocumentKind::postscript},
        KindCase{"Png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, DocumentKind::png},
        KindCase{"Jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, DocumentKind::jpeg},
        KindCase{"Gif87", "GIF87a\x01\0\x01\0"s, DocumentKind::gif},
        KindCase{"Gif89", "GIF89a\x01\0\x01\0"s, DocumentKind::gif},
        KindCase{"ZipOfAnOfficeDocument", "PK\x03\x04\x14\0\0\0\0\0mimetype"s, DocumentKind::zip},
        KindCase{"EmptyZip", "PK\x05\x06"s + std::string(18, '\0'), DocumentKind::zip},
        KindCase{"ZipHoldingAPdf", "PK\x03\x04"s + filler.substr(0, 40) + "%PDF-1.4", DocumentKind::zip},
        KindCase{"Gzip", "\x1f\x8b\x08\0\0\0\0\0"s, DocumentKind::gzip},
        KindCase{"Elf", "\x7f" "ELF\x02\x01\x01"s, DocumentKind::elf},
        KindCase{"Empty", "", DocumentKind::text},
        KindCase{"Ascii", "Querido amigo:\r\n", DocumentKind::text},
        KindCase{"CodePage437", "\xC9\xCD\xCD\xBB caja \xB0\xB1\xB2\xDB\r\n", DocumentKind::text},
        KindCase{"Latin1", "Se\xF1or, caf\xE9 y pi\xF1" "a\r\n", DocumentKind::text},
        KindCase{"NulBytesInside", "uno\0dos\0\0tres\r\n"s, DocumentKind::text},
        KindCase{"Utf8WithBom", "\xEF\xBB\xBFla se\xC3\xB1ora\n", DocumentKind::text},
        KindCase{"PercentFirst", "% no es PostScript\n", DocumentKind::text},
        KindCase{"HalfASignature", "PK es un nombre\n", DocumentKind::text}),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

}  // namespace
