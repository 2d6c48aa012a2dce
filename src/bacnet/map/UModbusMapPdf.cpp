/*
 * Draws the map as an A4 document with a cursor, y_, that moves down the page as blocks are
 * written. ModbusMapPdf draws the whole document twice, the first time only to learn the page
 * count that the second prints in its footers. Texts, table rows and pictures check the room left
 * before they draw and call NewPage where it is too small. NewPage closes a page with its footer,
 * and Finish does so for the last one. The column widths are fitted once, in the constructor, and
 * serve the tables of both images.
 */
#include "bacnet/map/UModbusMapPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <span>
#include <vector>

#include "bacnet/map/ModbusMapLayout.h"
#include "bacnet/map/ModbusMapTexts.h"
#include "bacnet/map/UModbusMapPicture.h"
#include "platform/AtomicFile.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

// Points: the writer draws at 72 dots per inch.
constexpr int kResolution = 72;
constexpr double kMargin = 40;
constexpr double kFooterHeight = 20;
constexpr double kRowHeight = 11;
constexpr double kCellPadding = 2;
constexpr double kPictureMaxHeight = 520;
constexpr double kGap = 10;
constexpr double kCaptionHeight = 16;

// The columns that give up width when the table is wider than the page; the
// last of them takes what is left over on a narrower one.
constexpr MapField kShrinkingFields[] = {MapField::Object, MapField::Property, MapField::Mnemonic};

const QColor kHeaderFill(225, 225, 225);
const QColor kRuleColour(160, 160, 160);
const QColor kFindingFill(255, 225, 225);

QFont DocumentFont(double points, bool bold = false) {
  QFont font(QStringLiteral("Sans Serif"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Draws the document page by page; a block that does not fit on what is left
// of the page starts the next one. Knowing the page count beforehand numbers
// the pages "n of m".
class MapDocument {
 public:
  // The painter begins on the writer here, so resolution and page layout must be set before. On A4
  // at 72 dots per inch the page is 595 by 842, which gives a width_ of 515 and a bottom_ of 782.
  // FitColumns reads width_ and therefore comes after it.
  MapDocument(QPdfWriter& writer, const StringTable& texts, const ModbusMap& map, int pageCount)
      : writer_(writer), painter_(&writer), texts_(texts), pageCount_(pageCount) {
    const QRect page = writer.pageLayout().paintRectPixels(kResolution);
    width_ = page.width() - 2 * kMargin;
    bottom_ = page.height() - kMargin - kFooterHeight;
    FitColumns(map);
    y_ = kMargin;
  }

  int Pages() const { return page_; }

  // Has to be the last call: no NewPage follows to write the final footer, and the painter must
  // end, which completes the PDF data, before the caller closes the buffer.
  void Finish() {
    Footer();
    painter_.end();
  }

  void TitleBlock(const MapDocumentHeading& heading) {
    Text(texts_.Fill(Msg::MapDocumentTitle, {heading.configuration}), DocumentFont(16, true), 24);
    Text(texts_.Fill(Msg::MapDocumentBACnetType, {heading.bacnetType}), DocumentFont(10), 14);
    Text(texts_.Fill(Msg::MapDocumentDate, {heading.date}), DocumentFont(10), 14);
    Text(texts_[Msg::MapRegisterNote], DocumentFont(10), 14);
    y_ += kGap;
  }

  // The footer goes first, while the painter is still on the old page and page_ still holds its
  // number.
  void NewPage() {
    Footer();
    writer_.newPage();
    ++page_;
    y_ = kMargin;
  }

  // The image's rows, then its picture.
  void Image(AccessTable table, const std::vector<MapEntry>& entries, const std::vector<MapFinding>& findings) {
    Text(texts_.Fill(Msg::MapImageTitle, {MapImageName(table, texts_)}), DocumentFont(13, true), 20);
    // Indexed by row number, which counts from 1, so slot 0 stays unused. A row beyond the table
    // is skipped, and a negative one becomes a huge size_t that the same size check drops.
    std::vector<bool> marked(kTableRows + 1, false);
    for (const MapFinding& finding : findings) {
      if (finding.table != table) continue;
      for (int row : finding.rows) {
        if (std::size_t(row) < marked.size()) marked[std::size_t(row)] = true;
      }
    }
    TableHeader();
    for (const MapEntry& entry : entries) {
      if (y_ + kRowHeight > bottom_) {
        NewPage();
        TableHeader();
      }
      TableRow(entry, std::size_t(entry.row) < marked.size() && marked[std::size_t(entry.row)]);
    }
    y_ += kGap;
    Picture(table, entries, LayOutImage(entries, findings, table));
  }

  void Findings(const std::vector<MapFinding>& findings) {
    // The title takes 20 of these 60 points; the rest keeps it from standing alone at the foot of
    // a page.
    if (y_ + 60 > bottom_) NewPage();
    Text(texts_[Msg::MapFindingsTitle], DocumentFont(13, true), 20);
    if (findings.empty()) Text(texts_[Msg::MapNoFindings], DocumentFont(9), 13);
    for (const MapFinding& finding : findings) Paragraph(finding.message, DocumentFont(9));
  }

 private:
  void Footer() {
    painter_.setFont(DocumentFont(8));
    painter_.setPen(Qt::black);
    // Lies in the strip kept free below bottom_: on A4 from 792 to 812.
    const QRectF footer(kMargin, bottom_ + kFooterHeight / 2, width_, kFooterHeight);
    painter_.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                      ui::Q(texts_.Fill(Msg::MapDocumentPage, {std::to_string(page_), std::to_string(pageCount_)})));
  }

  void Text(const std::string& text, const QFont& font, double height) {
    // The page check comes before the font is set, because a footer written by NewPage sets a font
    // of its own.
    if (y_ + height > bottom_) NewPage();
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(kMargin, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter, ui::Q(text));
    y_ += height;
  }

  void Paragraph(const std::string& text, const QFont& font) {
    painter_.setFont(font);
    // The height of 1e6 is no limit in practice, so the text wraps at the page's width into as
    // many lines as it needs and the returned height is the one to reserve.
    const QRectF bounds = painter_.boundingRect(QRectF(kMargin, 0, width_, 1e6), Qt::TextWordWrap, ui::Q(text));
    if (y_ + bounds.height() > bottom_) NewPage();
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(kMargin, y_, width_, bounds.height()), Qt::TextWordWrap, ui::Q(text));
    y_ += bounds.height() + 3;
  }

  // Each column as wide as its widest text, both images' tables alike, fitted to the page.
  void FitColumns(const ModbusMap& map) {
    const std::span<const MapField> fields = MapDocumentFields();
    // Measured for the writer, not the screen, whose resolution would give widths that do not
    // match the page.
    const QFontMetricsF titleMetrics(DocumentFont(7, true), &writer_);
    const QFontMetricsF cellMetrics(DocumentFont(7), &writer_);
    columnWidths_.assign(fields.size(), 0);
    for (std::size_t c = 0; c < fields.size(); ++c) {
      double widest = titleMetrics.horizontalAdvance(ui::Q(MapFieldTitle(fields[c], texts_)));
      for (const std::vector<MapEntry>* entries : {&map.read, &map.write}) {
        for (const MapEntry& entry : *entries) {
          widest = std::max(widest, cellMetrics.horizontalAdvance(ui::Q(MapFieldText(entry, fields[c], texts_))));
        }
      }
      // Cells takes the padding off again at both sides; the extra point is slack that keeps the
      // widest text from being elided.
      columnWidths_[c] = widest + 2 * kCellPadding + 1;
    }
    double fixed = 0;
    double shrinking = 0;
    for (std::size_t c = 0; c < fields.size(); ++c) {
      (std::ranges::find(kShrinkingFields, fields[c]) != std::end(kShrinkingFields) ? shrinking : fixed) +=
          columnWidths_[c];
    }
    // With 515 in all and 300 for the fixed columns, 215 is left. Shrinking columns that want 150
    // leave 65 over, which the last of them gains; if they want 430, each is halved. The lower
    // bound of 0 keeps that factor from turning negative when the fixed columns alone are wider
    // than the page.
    const double room = std::max(width_ - fixed, 0.0);
    if (shrinking <= room) {
      // The last shrinking field must be among MapDocumentFields, as the index found here is used
      // unchecked.
      const auto last = std::ranges::find(fields, kShrinkingFields[std::size(kShrinkingFields) - 1]);
      columnWidths_[std::size_t(last - fields.begin())] += room - shrinking;
      return;
    }
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (std::ranges::find(kShrinkingFields, fields[c]) != std::end(kShrinkingFields)) {
        columnWidths_[c] *= room / shrinking;
      }
    }
  }

  // Writes one table line in the font and pen the caller has set, then moves y_ down by a row and
  // leaves the pen black. An invalid colour, such as QColor(), means no fill. There may be no more
  // texts than fitted columns.
  void Cells(const std::vector<QString>& texts, const QColor& fill) {
    if (fill.isValid()) painter_.fillRect(QRectF(kMargin, y_, width_, kRowHeight), fill);
    double x = kMargin;
    const QFontMetricsF metrics(painter_.font(), &writer_);
    for (std::size_t c = 0; c < texts.size(); ++c) {
      const QRectF cell(x + kCellPadding, y_, columnWidths_[c] - 2 * kCellPadding, kRowHeight);
      painter_.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                        metrics.elidedText(texts[c], Qt::ElideRight, cell.width()));
      x += columnWidths_[c];
    }
    painter_.setPen(kRuleColour);
    painter_.drawLine(QPointF(kMargin, y_ + kRowHeight), QPointF(kMargin + width_, y_ + kRowHeight));
    painter_.setPen(Qt::black);
    y_ += kRowHeight;
  }

  void TableHeader() {
    painter_.setFont(DocumentFont(7, true));
    painter_.setPen(Qt::black);
    std::vector<QString> titles;
    for (MapField field : MapDocumentFields()) titles.push_back(ui::Q(MapFieldTitle(field, texts_)));
    Cells(titles, kHeaderFill);
  }

  void TableRow(const MapEntry& entry, bool marked) {
    painter_.setFont(DocumentFont(7));
    painter_.setPen(Qt::black);
    std::vector<QString> cells;
    for (MapField field : MapDocumentFields()) cells.push_back(ui::Q(MapFieldText(entry, field, texts_)));
    Cells(cells, marked ? kFindingFill : QColor());
  }

  // The picture under its caption, which says whose image it is on whatever page it lands.
  void Picture(AccessTable table, const std::vector<MapEntry>& entries, const ImageLayout& layout) {
    const QSizeF natural = MapPictureGeometry(layout).Size();
    // One factor for both directions keeps the proportions, and the tighter limit wins: a picture
    // of 600 by 800 on a width of 515 gets min(0.858, 0.65) = 0.65 and is drawn 390 by 520. A
    // small picture is enlarged in the same way.
    const double scale = std::min(width_ / natural.width(), kPictureMaxHeight / natural.height());
    // Caption and picture are checked as one block, so that the caption never stays behind on the
    // page before. At no more than 16 + 520 points, the block fits a fresh A4 page.
    if (y_ + kCaptionHeight + natural.height() * scale > bottom_) NewPage();
    Text(MapImageCaption(table, layout.usedBytes, texts_), DocumentFont(10, true), kCaptionHeight);
    // The shift and scale must end with the picture, since later blocks are placed in page points
    // again.
    painter_.save();
    painter_.translate(kMargin, y_);
    painter_.scale(scale, scale);
    PaintMapPicture(painter_, entries, layout);
    painter_.restore();
    y_ += natural.height() * scale + kGap;
  }

  QPdfWriter& writer_;
  QPainter painter_;
  const StringTable& texts_;
  int pageCount_;
  int page_ = 1;
  double width_ = 0;
  double bottom_ = 0;
  double y_ = 0;
  std::vector<double> columnWidths_;
};

// The document drawn into bytes; its page count for the next drawing.
QByteArray Draw(const ModbusMap& map, const MapDocumentHeading& heading, const StringTable& texts, int pageCount,
                int& pages) {
  // The order of declaration matters: the buffer writes into bytes, the writer into the buffer and
  // the document's painter onto the writer, and they are destroyed in reverse.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  writer.setTitle(ui::Q(texts.Fill(Msg::MapDocumentTitle, {heading.configuration})));
  writer.setCreator(QStringLiteral("Rudoridavu"));
  MapDocument document(writer, texts, map, pageCount);
  document.TitleBlock(heading);
  document.Image(AccessTable::Read, map.read, map.findings);
  // Each image starts a page of its own.
  document.NewPage();
  document.Image(AccessTable::Write, map.write, map.findings);
  document.Findings(map.findings);
  // Read after the findings, which may have started further pages.
  pages = document.Pages();
  document.Finish();
  buffer.close();
  return bytes;
}

}  // namespace

QByteArray ModbusMapPdf(const ModbusMap& map, const MapDocumentHeading& heading, const StringTable& texts) {
  int pages = 0;
  // The first drawing is thrown away except for its page count. That count holds for the second
  // because the total appears only in the footer, whose text does not move y_.
  Draw(map, heading, texts, 0, pages);
  return Draw(map, heading, texts, pages, pages);
}

Outcome WriteModbusMapPdf(const std::string& path, const ModbusMap& map, const MapDocumentHeading& heading,
                          const StringTable& texts) {
  const QByteArray bytes = ModbusMapPdf(map, heading, texts);
  std::string error;
  // The size is passed along because PDF data may contain zero bytes, at which a plain C string
  // would end.
  if (!ReplaceFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), error)) {
    return Outcome::Failure(std::move(error));
  }
  return Outcome::Success();
}

}  // namespace rudoridavu
