/*
 * Paints an image as a grid of register cells with coloured value spans, and shows it in a widget
 * that answers hovers and double clicks. PaintMapPicture works in layers, grid, spans, hatch and
 * numbers, and serves both the widget and the printed document. SetImage works out geometry and
 * labels once per image; painting builds its geometry from the same layout, so hit tests and
 * scroll positions agree with what is seen. While the layout is null, nothing is painted and no
 * row is found at any point.
 */
#include "bacnet/map/UModbusMapPicture.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <algorithm>

#include "bacnet/map/ModbusMapTexts.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

constexpr int kLineNumberPixelSize = 10;

const QColor kFreeRegister(250, 250, 250);
const QColor kCellBorder(190, 190, 190);
const QColor kByteDivider(225, 225, 225);
const QColor kClashFill(235, 90, 90);
const QColor kClashHatch(150, 0, 0);
const QColor kSpanBorder(70, 70, 70);
const QColor kLabelText(30, 30, 30);

// Neighbouring rows get hues far apart, so that adjacent values read as distinct.
QColor RowColour(int row) { return QColor::fromHsv((row * 137) % 360, 70, 245); }
// Used for a span and for the patch under its number, so that the two blend. A clash replaces the
// row's own hue, which for rows 1, 2 and 3 is 137, 274 and 51.
QColor SpanFill(bool clash, int row) { return clash ? kClashFill : RowColour(row); }

// The register cells as one grid of lines, a faint mark between each cell's two bytes.
void PaintCells(QPainter& painter, const MapPictureGeometry& geometry) {
  const double left = geometry.CellsLeft();
  const double right = geometry.CellsRight();
  const double bottom = geometry.LineTop(kImageLines - 1) + geometry.LineHeight(kImageLines - 1);
  painter.fillRect(QRectF(left, 0, right - left, bottom), kFreeRegister);
  QPen divider(kByteDivider);
  // Dash lengths count in pen widths, here one pixel. A dash of 10 and a gap of 6 repeat with each
  // lane of 16, and the offset of -3 puts the dash at 3 to 13 within the lane, clear of the
  // horizontal lines.
  divider.setDashPattern({kMapLaneHeight - 6, 6.0});
  divider.setDashOffset(-3);
  painter.setPen(divider);
  for (int reg = 0; reg < kRegistersPerLine; ++reg) {
    // A cell is two bytes wide, so odd multiples of the byte width fall in the middle of a cell
    // and the even ones below on its borders: the first cell has borders at 0 and 30 and its
    // divider at 15.
    const double x = left + (2 * reg + 1) * kMapByteWidth;
    painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
  }
  painter.setPen(kCellBorder);
  for (int reg = 0; reg <= kRegistersPerLine; ++reg) {
    const double x = left + 2 * reg * kMapByteWidth;
    painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
  }
  for (int line = 0; line < kImageLines; ++line) {
    painter.drawLine(QPointF(left, geometry.LineTop(line)), QPointF(right, geometry.LineTop(line)));
  }
  painter.drawLine(QPointF(left, bottom), QPointF(right, bottom));
  painter.setPen(kLabelText);
  painter.setFont(MapPictureFont(kLineNumberPixelSize));
  for (int line = 0; line < kImageLines; ++line) {
    // The number stands at the top lane of a taller line, beside its first values.
    painter.drawText(QRectF(0, geometry.LineTop(line), kMapLineLabelWidth - 4, kMapLaneHeight),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(line * kRegistersPerLine));
  }
}

void PaintSpan(QPainter& painter, const QRectF& rect, const MapSpan& span, const MapEntry& entry) {
  painter.setPen(kSpanBorder);
  painter.setBrush(SpanFill(span.clash, entry.row));
  painter.drawRect(rect);
  if (entry.numByte != 1) return;
  // The last bit at the left of the byte, bit 0 at the right, as a byte is written.
  const double bitWidth = rect.width() / (kLastStartBit + 1);
  // The clamp keeps the mark inside the box for a start bit out of range: a negative one is drawn
  // as bit 0, one too large as kLastStartBit.
  const double bit = double(kLastStartBit - std::clamp<std::int64_t>(entry.startBit, 0, kLastStartBit));
  painter.fillRect(QRectF(rect.left() + bit * bitWidth, rect.bottom() - kMapBitMarkHeight, bitWidth, kMapBitMarkHeight),
                   kSpanBorder);
}

// The number on a patch of its span's colour, which keeps the hatch of clashing bytes off it.
void PaintLabel(QPainter& painter, const MapLabel& label) {
  const QFontMetricsF metrics(label.font);
  // The width as drawn, after squeezing, plus a pixel at each side. The patch is then cut to the
  // label's box so that it cannot paint over neighbouring spans.
  const double width = metrics.horizontalAdvance(label.text) * label.squeeze + 2;
  const QPointF centre = label.box.center();
  const QRectF patch =
      QRectF(centre.x() - width / 2, centre.y() - metrics.height() / 2, width, metrics.height()).intersected(label.box);
  painter.fillRect(patch, SpanFill(label.clash, label.row));
  painter.save();
  // With the origin at the centre, the horizontal scale narrows the number around its middle
  // instead of shifting it.
  painter.translate(centre);
  painter.scale(label.squeeze, 1);
  painter.setFont(label.font);
  painter.setPen(kLabelText);
  // Widened by what the scale takes away, so that the text rectangle covers the box again once
  // drawn: a box of 12 at a squeeze of 0.8 becomes 15.
  const double boxWidth = label.box.width() / label.squeeze;
  painter.drawText(QRectF(-boxWidth / 2, -label.box.height() / 2, boxWidth, label.box.height()), Qt::AlignCenter,
                   label.text);
  painter.restore();
}

// A null rectangle, the default argument, means no limit; the printed document paints that way.
bool Exposed(const QRectF& rect, const QRectF& exposed) { return exposed.isNull() || rect.intersects(exposed); }

}  // namespace

void PaintMapPicture(QPainter& painter, std::span<const MapEntry> entries, const ImageLayout& layout,
                     const QRectF& exposed) {
  const MapPictureGeometry geometry(layout);
  painter.save();
  PaintCells(painter, geometry);
  for (const MapSpan& span : layout.spans) {
    const QRectF rect = geometry.SpanRect(span);
    if (Exposed(rect, exposed)) PaintSpan(painter, rect, span, entries[span.entry]);
  }
  // The hatch needs all spans below it and the numbers above it. Drawn earlier, it would be
  // covered by the spans; drawn later, it would run through the numbers.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(kClashHatch, Qt::BDiagPattern));
  for (const LineRun& run : layout.clashRuns) painter.drawRect(geometry.ByteRunRect(run));
  for (const MapLabel& label : MapLabels(entries, layout, geometry)) {
    if (Exposed(label.box, exposed)) PaintLabel(painter, label);
  }
  painter.restore();
}

TModbusMapPicture::TModbusMapPicture(const StringTable& texts, QWidget* parent) : QWidget(parent), texts_(texts) {
  setFixedSize(geometry_.Size());
}

void TModbusMapPicture::SetImage(std::span<const MapEntry> entries, const ImageLayout* layout,
                                 std::span<const MapFinding> findings) {
  entries_ = entries;
  findings_ = findings;
  layout_ = layout;
  // Must be rebuilt before the labels, which take their boxes from it. Without a layout a default
  // one still gives the widget a size, and the labels are cleared.
  geometry_ = MapPictureGeometry(layout ? *layout : ImageLayout());
  labels_ = layout ? MapLabels(entries_, *layout_, geometry_) : std::vector<MapLabel>();
  setFixedSize(geometry_.Size());
  update();
}

QSize TModbusMapPicture::sizeHint() const { return geometry_.Size(); }

const MapEntry* TModbusMapPicture::EntryAt(QPoint point) const {
  if (!layout_) return nullptr;
  for (const MapSpan& span : layout_->spans) {
    // Boxes are inset within their bytes, so a point in the narrow gap between two of them finds
    // no entry.
    if (geometry_.SpanRect(span).contains(point)) return &entries_[span.entry];
  }
  return nullptr;
}

int TModbusMapPicture::RowAt(QPoint point) const {
  const MapEntry* entry = EntryAt(point);
  return entry ? entry->row : 0;
}

std::optional<QPoint> TModbusMapPicture::RowCentre(int row) const {
  if (!layout_) return std::nullopt;
  for (const MapSpan& span : layout_->spans) {
    if (entries_[span.entry].row == row) return geometry_.SpanRect(span).center().toPoint();
  }
  return std::nullopt;
}

std::optional<int> TModbusMapPicture::FirstUsedTop() const {
  if (!layout_ || !layout_->firstUsedRegister) return std::nullopt;
  return int(geometry_.LineTop(int(*layout_->firstUsedRegister / kRegistersPerLine)));
}

QString TModbusMapPicture::RowTip(int row) const {
  // Searches the entries and not the spans, so that a row without a span gets its text too. A row
  // that is not among them gives an empty string.
  for (const MapEntry& entry : entries_) {
    if (entry.row != row) continue;
    const std::string table = texts_[entry.table == AccessTable::Read ? Msg::ReadTableName : Msg::WriteTableName];
    const std::string tip =
        texts_.Fill(Msg::MapSpanTip, {std::to_string(entry.row), table, std::to_string(entry.position),
                                      std::to_string(entry.EndByte() - 1), std::to_string(entry.firstRegister),
                                      std::to_string(entry.lastRegister), std::to_string(entry.startBit)});
    QStringList lines{ui::Q(tip), ui::Q(MapFieldText(entry, MapField::Object, texts_) + ", " + entry.property)};
    if (!entry.mnemonic.empty()) lines.append(ui::Q(entry.mnemonic));
    const std::string clashes = ClashesText(ClashingRows(findings_, entry.table, entry.row), texts_);
    if (!clashes.empty()) lines.append(ui::Q(clashes));
    return lines.join(QLatin1Char('\n'));
  }
  return {};
}

void TModbusMapPicture::paintEvent(QPaintEvent* event) {
  if (!layout_) return;
  QPainter painter(this);
  // In a scroll area only a few lines are exposed at a time.
  PaintMapPicture(painter, entries_, *layout_, event->rect());
}

bool TModbusMapPicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = RowAt(help->pos());
    if (row > 0) {
      QToolTip::showText(help->globalPos(), RowTip(row), this);
    } else {
      // A tip still open from a span would otherwise stay up while the pointer rests on a free
      // byte.
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void TModbusMapPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  const int row = RowAt(event->position().toPoint());
  if (row > 0) emit rowActivated(row);
  // Accepted on a free byte as well, so that the double click does not travel on to the parent
  // widget.
  event->accept();
}

}  // namespace rudoridavu
