/*
 * Draws one table's register image as lines of byte cells and finds the table row that lies under
 * a point. Painting, hit testing and RowCentre take their rectangles from MapSpanRect, so a span
 * is found exactly where it is drawn. The widget copies neither entries nor layout; until SetImage
 * gives it a layout it paints nothing and finds no row. Hovering and double clicking both go
 * through RowAt, where 0 means that no value lies there.
 */
#include "bacnet/UModbusMapPicture.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "bacnet/ModbusMapTexts.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

constexpr double kByteWidth = 14;
constexpr double kLineHeight = 16;
constexpr double kLabelWidth = 40;
constexpr double kSpanInset = 1.5;
constexpr double kBitMarkHeight = 3;

const QColor kFreeRegister(250, 250, 250);
const QColor kCellBorder(190, 190, 190);
const QColor kByteDivider(225, 225, 225);
const QColor kClashFill(235, 90, 90);
const QColor kClashHatch(150, 0, 0);
const QColor kSpanBorder(70, 70, 70);
const QColor kLabelText(30, 30, 30);

// Neighbouring rows get hues far apart, so that adjacent values read as distinct.
QColor RowColour(int row) { return QColor::fromHsv((row * 137) % 360, 70, 245); }

QRectF ByteRunRect(const LineRun& run) {
  return {kLabelWidth + run.firstColumn * kByteWidth, run.line * kLineHeight, run.columns * kByteWidth, kLineHeight};
}

// The register cells as one grid of lines, a faint mark between each cell's two bytes.
void PaintCells(QPainter& painter) {
  const double left = kLabelWidth;
  const double right = kLabelWidth + kBytesPerLine * kByteWidth;
  const double bottom = kImageLines * kLineHeight;
  painter.fillRect(QRectF(left, 0, right - left, bottom), kFreeRegister);
  QPen divider(kByteDivider);
  // Dash and gap add up to one line height, 10 + 6 = 16, so the pattern repeats on each line. The
  // offset of -3 moves it down, which leaves 3 pixels free above and below each mark.
  divider.setDashPattern({double(kLineHeight - 6), 6.0});
  divider.setDashOffset(-3);
  painter.setPen(divider);
  for (int reg = 0; reg < kRegistersPerLine; ++reg) {
    const double x = left + (2 * reg + 1) * kByteWidth;
    painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
  }
  painter.setPen(kCellBorder);
  // Runs one past the last register to draw the closing border; the loop over the lines does the
  // same.
  for (int reg = 0; reg <= kRegistersPerLine; ++reg) {
    const double x = left + 2 * reg * kByteWidth;
    painter.drawLine(QPointF(x, 0), QPointF(x, bottom));
  }
  for (int line = 0; line <= kImageLines; ++line) {
    painter.drawLine(QPointF(left, line * kLineHeight), QPointF(right, line * kLineHeight));
  }
  painter.setPen(kLabelText);
  for (int line = 0; line < kImageLines; ++line) {
    painter.drawText(QRectF(0, line * kLineHeight, kLabelWidth - 4, kLineHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(line * kRegistersPerLine));
  }
}

void PaintSpan(QPainter& painter, const MapSpan& span, const MapEntry& entry) {
  const QRectF rect = MapSpanRect(span);
  painter.setPen(kSpanBorder);
  painter.setBrush(span.clash ? kClashFill : RowColour(entry.row));
  painter.drawRect(rect);
  if (entry.numByte == 1) {
    // Bit 7 at the left of the byte, bit 0 at the right, as a byte is written.
    const double bitWidth = rect.width() / 8;
    // Start bit 2 gives 5, the sixth of the eight places from the left. The clamp keeps the mark
    // inside the byte: a start bit of 9 is drawn as bit 7.
    const double bit = double(7 - std::clamp<std::int64_t>(entry.startBit, 0, 7));
    painter.fillRect(QRectF(rect.left() + bit * bitWidth, rect.bottom() - kBitMarkHeight, bitWidth, kBitMarkHeight),
                     kSpanBorder);
  }
  // A value that runs over several lines has a span on each, and only the first carries the
  // number. A number too wide for its span is left out rather than cut off.
  if (!span.first) return;
  const QString label = QString::number(entry.row);
  if (painter.fontMetrics().horizontalAdvance(label) > rect.width() - 2) return;
  painter.setPen(kLabelText);
  painter.drawText(rect, Qt::AlignCenter, label);
}

}  // namespace

QSize MapPictureSize() {
  // The extra pixel makes room for the closing lines, which are drawn exactly at the right and
  // bottom edges.
  return QSize(int(kLabelWidth + kBytesPerLine * kByteWidth) + 1, int(kImageLines * kLineHeight) + 1);
}

// Spans that share bytes are stacked in lanes. The inset leaves 16 - 3 = 13 pixels of height, so
// with two lanes each gets 6.5 and lane 1 starts 8 pixels below the top of the line. The lane
// count must be at least 1, as it is the divisor.
QRectF MapSpanRect(const MapSpan& span) {
  const QRectF run = ByteRunRect(span.run).adjusted(kSpanInset, kSpanInset, -kSpanInset, -kSpanInset);
  const double laneHeight = run.height() / span.lanes;
  return {run.left(), run.top() + span.lane * laneHeight, run.width(), laneHeight};
}

void PaintMapPicture(QPainter& painter, std::span<const MapEntry> entries, const ImageLayout& layout,
                     const QRectF& exposed) {
  // The font, pen and brush set below are undone at the end, so the caller's painter comes back as
  // it was.
  painter.save();
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);
  PaintCells(painter);
  for (const MapSpan& span : layout.spans) {
    if (exposed.isNull() || MapSpanRect(span).intersects(exposed)) PaintSpan(painter, span, entries[span.entry]);
  }
  // The hatching goes on last, or the coloured spans would cover it. It fills the whole byte
  // cells, without the inset of the spans.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(kClashHatch, Qt::BDiagPattern));
  for (const LineRun& run : layout.clashRuns) painter.drawRect(ByteRunRect(run));
  painter.restore();
}

TModbusMapPicture::TModbusMapPicture(const StringTable& texts, QWidget* parent) : QWidget(parent), texts_(texts) {
  setFixedSize(MapPictureSize());
}

// Spans refer to entries by index, so both arguments must come from the same map.
void TModbusMapPicture::SetImage(std::span<const MapEntry> entries, const ImageLayout* layout) {
  entries_ = entries;
  layout_ = layout;
  update();
}

QSize TModbusMapPicture::sizeHint() const { return MapPictureSize(); }

// The pointer leads into the caller's entries and is good only as long as they are. The narrow
// margin around a span belongs to no value.
const MapEntry* TModbusMapPicture::EntryAt(QPoint point) const {
  if (!layout_) return nullptr;
  // The last span painted lies on top.
  for (auto span = layout_->spans.rbegin(); span != layout_->spans.rend(); ++span) {
    if (MapSpanRect(*span).contains(point)) return &entries_[span->entry];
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
    if (entries_[span.entry].row == row) return MapSpanRect(span).center().toPoint();
  }
  return std::nullopt;
}

// A row without an entry gives an empty text. The mnemonic gets a third line only when there is
// one.
QString TModbusMapPicture::RowTip(int row) const {
  for (const MapEntry& entry : entries_) {
    if (entry.row != row) continue;
    const std::string table = texts_[entry.table == AccessTable::Read ? Msg::ReadTableName : Msg::WriteTableName];
    const std::string tip =
        texts_.Fill(Msg::MapSpanTip, {std::to_string(entry.row), table, std::to_string(entry.position),
                                      std::to_string(entry.EndByte() - 1), std::to_string(entry.firstRegister),
                                      std::to_string(entry.lastRegister), std::to_string(entry.startBit)});
    QStringList lines{ui::Q(tip), ui::Q(MapFieldText(entry, MapField::Object, texts_) + ", " + entry.property)};
    if (!entry.mnemonic.empty()) lines.append(ui::Q(entry.mnemonic));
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

// The tip depends on the point under the mouse, so it is worked out at each request; over a free
// byte a tip still showing is taken away.
bool TModbusMapPicture::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = RowAt(help->pos());
    if (row > 0) {
      QToolTip::showText(help->globalPos(), RowTip(row), this);
    } else {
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
  // Accepted on free bytes too, so the double click does not pass on to the parent widget.
  event->accept();
}

}  // namespace rudoridavu
