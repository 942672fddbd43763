// Each side a new page whose content places the form XObjects of the
// document's pages, each in a q/Q pair: turned about its rectangle's
// centre, then scaled and centred there by qpdf.
#include "pdf/document_sheets.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QUtil.hh>

#include <functional>
#include <map>
#include <string>

namespace {

// A clockwise turn of quarter turns on a page whose y runs up, about the
// point (x, y): the matrix of a cm operator.
std::string turn_about(int quarter_turns, double x, double y)
{
    static const char* const turns[4] = {"1 0 0 1", "0 -1 1 0", "-1 0 0 -1", "0 1 -1 0"};
    return std::string(turns[clockwise_turns(quarter_turns)]) + " " + QUtil::double_to_string(x) + " " +
           QUtil::double_to_string(y) + " cm\n";
}

// A new page, the sheet as drawn, with each placed page's form XObject
// scaled to fit its rectangle of the printable area (a page turned a
// quarter lies across it), centred in it, turned about its centre.
QPDFObjectHandle sheet_side(QPDF& pdf, const Paper& sheet, const PdfSheetSide& side,
                            const std::function<QPDFObjectHandle(int)>& form_of)
{
    QPDFObjectHandle forms = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, sheet.width, sheet.length)));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", forms);
    page.replaceKey("/Resources", resources);
    page = pdf.makeIndirectObject(page);
    QPDFPageObjectHelper helper(page);
    const PaperArea printable = printable_area(sheet);
    std::string content;
    for (const PdfPlacedPage& placed : side.pages) {
        if (placed.blank)
            continue;
        const PaperArea area = placed_area(printable, placed.placement);
        const int turns = clockwise_turns(placed.placement.quarter_turns);
        const auto [across, down] = turned_room(area, turns);
        const std::string name = "/Fx" + std::to_string(forms.getKeys().size());
        QPDFObjectHandle form = form_of(placed.number);
        forms.replaceKey(name, form);
        // The rectangle's centre, from the sheet's bottom left.
        content += "q\n" + turn_about(turns, area.left + area.width / 2, sheet.length - (area.top + area.length / 2));
        content += helper.placeFormXObject(form, name, {-across / 2, -down / 2, across / 2, down / 2}, true, true, true);
        content += "Q\n";
    }
    page.replaceKey("/Contents", pdf.newStream(content));
    return page;
}

}  // namespace

void lay_sheet_sides(QPDF& pdf, const std::vector<QPDFObjectHandle>& pages, const Paper& sheet,
                     const std::vector<PdfSheetSide>& sides, std::vector<QPDFObjectHandle>& kids)
{
    std::map<int, QPDFObjectHandle> forms;
    auto form_of = [&pages, &forms](int number) {
        auto [at, added] = forms.try_emplace(number);
        if (added)
            at->second = QPDFPageObjectHelper(pages.at(static_cast<std::size_t>(number))).getFormXObjectForPage();
        return at->second;
    };
    for (const PdfSheetSide& side : sides)
        kids.push_back(sheet_side(pdf, sheet, side, form_of));
}
