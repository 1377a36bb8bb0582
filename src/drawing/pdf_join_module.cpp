// The joining of PDF pieces with qpdf, built as a module of its own (libtorvex_pdfjoin.so) that
// the program loads only when it writes a document: qpdf brings a dozen libraries (gnutls and
// its kin) whose loading would otherwise be paid by every run. This is the one file of the
// program that includes qpdf.
#include "drawing/pdf_pieces.h"

#define POINTERHOLDER_TRANSITION 4  // qpdf's own smart pointers are std::shared_ptr
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <memory>

#include "base/parallel.h"

namespace {

// The outline of the document: one entry a bookmark, each showing its page whole.
void AddOutline(QPDF& pdf, const std::vector<PdfBookmark>& bookmarks) {
  const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
  QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
  QPDFObjectHandle last;
  int count = 0;
  for (const PdfBookmark& b : bookmarks) {
    if (b.page < 1 || static_cast<size_t>(b.page) > pages.size()) continue;
    QPDFObjectHandle dest = QPDFObjectHandle::newArray();
    dest.appendItem(pages[static_cast<size_t>(b.page) - 1].getObjectHandle());
    dest.appendItem(QPDFObjectHandle::newName("/Fit"));
    QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(b.title));
    item.replaceKey("/Parent", outlines);
    item.replaceKey("/Dest", dest);
    if (last.isInitialized()) {
      last.replaceKey("/Next", item);
      item.replaceKey("/Prev", last);
    } else {
      outlines.replaceKey("/First", item);
    }
    last = item;
    ++count;
  }
  if (count == 0) return;
  outlines.replaceKey("/Last", last);
  outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
  pdf.getRoot().replaceKey("/Outlines", outlines);
  pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

}  // namespace

extern "C" bool TorvexJoinPdfPieces(const std::string& path,
                                    const std::vector<std::string>& pieces,
                                    const std::vector<PdfBookmark>& bookmarks) {
  if (pieces.empty()) return false;
  try {
    QPDF whole;
    whole.setSuppressWarnings(true);
    whole.emptyPDF();
    QPDFPageDocumentHelper wholePages(whole);
    // The pieces are read in place and must outlive the writing: their page contents are
    // copied as they stand when the whole is written. Each is read whole on a thread of its
    // own (a QPDF is one thread's at a time), then their pages are taken in order.
    std::vector<std::unique_ptr<QPDF>> read(pieces.size());
    std::vector<char> readable(pieces.size(), 0);
    RunJobsOnThreads(pieces.size(), [&](size_t k) {
      try {
        auto piece = std::make_unique<QPDF>();
        piece->setSuppressWarnings(true);
        piece->processMemoryFile("piece", pieces[k].data(), pieces[k].size());
        piece->getAllObjects();
        read[k] = std::move(piece);
        readable[k] = 1;
      } catch (const std::exception&) {
      }
    });
    if (std::find(readable.begin(), readable.end(), 0) != readable.end()) return false;
    for (const std::unique_ptr<QPDF>& piece : read)
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*piece).getAllPages())
        wholePages.addPage(page, false);
    QPDF& first = *read.front();
    const QPDFObjectHandle info = first.getTrailer().getKey("/Info");
    if (info.isIndirect()) whole.getTrailer().replaceKey("/Info", whole.copyForeignObject(info));
    AddOutline(whole, bookmarks);
    QPDFWriter writer(whole, path.c_str());
    writer.setStreamDataMode(qpdf_s_preserve);  // the pieces' streams are compressed already
    writer.setMinimumPDFVersion(first.getPDFVersion());
    writer.write();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
