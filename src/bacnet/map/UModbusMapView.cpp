/*
 * Shows a map as two pictures in tabs, beside a list of findings and a table of the placed rows.
 * SetMap takes the map over, lays out both images and gives the pictures and the table model
 * pointers into map_ and layouts_, which therefore must not change outside it. Double clicks in a
 * picture, the table or the findings all leave as rowActivated with a table and a row. Hiding the
 * window sets openAfresh_; the next SetMap while visible then marks both images, and
 * ScrollShownImage moves each to its first used register once its tab is shown.
 */
#include "bacnet/map/UModbusMapView.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <span>
#include <vector>

#include "bacnet/map/ModbusMapTexts.h"
#include "bacnet/map/UModbusMapPicture.h"
#include "ui/UiStyle.h"

namespace rudoridavu {

namespace {

const QColor kOverlapLine(255, 205, 205);
const QColor kFindingLine(255, 240, 190);

// The list's column widths in average characters, in MapListFields order; a
// title wider than that widens its column.
constexpr int kListColumnChars[] = {15, 4, 8, 8, 7, 5, 14, 16, 8, 18, 10, 26, 14};

// These index layouts_, marks_ and scrollToFirstUse_ and are also the tab numbers, so the tabs
// must be added in this order.
constexpr std::size_t kReadImage = 0;
constexpr std::size_t kWriteImage = 1;

// The findings' lines in the list and on the picture: overlaps are the worst.
enum class LineMark { None, Finding, Overlap };

}  // namespace

// Every placed row, the read image's then the write image's, each in register order.
class MapListModel : public QAbstractTableModel {
 public:
  MapListModel(const StringTable& texts, QObject* parent) : QAbstractTableModel(parent), texts_(texts) {}

  // Keeps pointers to the entries, not copies: the map must live, unchanged, until the next call.
  // The view passes its own map_.
  void SetMap(const ModbusMap& map) {
    beginResetModel();
    entries_.clear();
    entries_.reserve(map.read.size() + map.write.size());
    for (const MapEntry& entry : map.read) entries_.push_back(&entry);
    for (const MapEntry& entry : map.write) entries_.push_back(&entry);
    // One slot more than there are rows, because row numbers count from 1 and index the marks
    // directly.
    marks_[kReadImage].assign(kTableRows + 1, LineMark::None);
    marks_[kWriteImage].assign(kTableRows + 1, LineMark::None);
    for (const MapFinding& finding : map.findings) {
      std::vector<LineMark>& marks = marks_[finding.table == AccessTable::Read ? kReadImage : kWriteImage];
      const LineMark mark = finding.kind == FindingKind::Overlap ? LineMark::Overlap : LineMark::Finding;
      for (int row : finding.rows) {
        // The maximum relies on the order None, Finding, Overlap: a row named by both an overlap
        // and another finding keeps the overlap's colour, whichever comes first.
        if (std::size_t(row) < marks.size()) marks[std::size_t(row)] = std::max(marks[std::size_t(row)], mark);
      }
    }
    endResetModel();
  }
  const MapEntry& EntryAt(int line) const { return *entries_[std::size_t(line)]; }
  void Relabel() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

  // The table is flat: a valid parent is one of its cells, and these have no children.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(entries_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(MapListFields().size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    const MapEntry& entry = EntryAt(index.row());
    if (role == Qt::DisplayRole)
      return ui::Q(MapFieldText(entry, MapListFields()[std::size_t(index.column())], texts_));
    if (role == Qt::BackgroundRole) {
      const std::vector<LineMark>& marks = marks_[entry.table == AccessTable::Read ? kReadImage : kWriteImage];
      // Not checked against the size, so each entry's row must lie between 0 and kTableRows.
      switch (marks[std::size_t(entry.row)]) {
        case LineMark::Overlap:
          return kOverlapLine;
        case LineMark::Finding:
          return kFindingLine;
        case LineMark::None:
          break;
      }
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return ui::Q(MapFieldTitle(MapListFields()[std::size_t(section)], texts_));
  }

 private:
  const StringTable& texts_;
  std::vector<const MapEntry*> entries_;
  std::array<std::vector<LineMark>, 2> marks_;
};

TModbusMapView::TModbusMapView(const StringTable& texts, QWidget* parent) : QWidget(parent), texts_(texts) {
  setObjectName(QStringLiteral("TModbusMapView"));
  ReadCaption = new QLabel;
  WriteCaption = new QLabel;
  ReadPicture = new TModbusMapPicture(texts_);
  ReadPicture->setObjectName(QStringLiteral("ReadPicture"));
  WritePicture = new TModbusMapPicture(texts_);
  WritePicture->setObjectName(QStringLiteral("WritePicture"));
  ReadScroll = new QScrollArea;
  WriteScroll = new QScrollArea;

  // One image at a time: side by side, the two pictures would leave the list
  // no room at the window's opening width.
  Images = new QTabWidget;
  Images->setObjectName(QStringLiteral("Images"));
  Images->setDocumentMode(true);
  // The tabs have no titles until Set_Lang writes them.
  Images->addTab(ImagePage(ReadCaption, ReadScroll, ReadPicture), QString());
  Images->addTab(ImagePage(WriteCaption, WriteScroll, WritePicture), QString());

  Findings = new QListWidget;
  Findings->setObjectName(QStringLiteral("Findings"));
  Findings->setWordWrap(true);
  Findings->setMaximumHeight(90);
  model_ = new MapListModel(texts_, this);
  List = new QTableView;
  List->setObjectName(QStringLiteral("MapList"));
  List->setModel(model_);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->verticalHeader()->hide();
  List->verticalHeader()->setDefaultSectionSize(List->fontMetrics().height() + 4);
  List->horizontalHeader()->setStretchLastSection(true);
  SizeListColumns();

  auto* side = new QWidget;
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  sideLayout->addWidget(Findings);
  sideLayout->addWidget(List, 1);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(Images);
  splitter->addWidget(side);
  // Extra width goes to the findings and the table, since the pictures have a fixed size and would
  // gain nothing from it.
  splitter->setStretchFactor(1, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  connect(ReadPicture, &TModbusMapPicture::rowActivated, this,
          [this](int row) { emit rowActivated(AccessTable::Read, row); });
  connect(WritePicture, &TModbusMapPicture::rowActivated, this,
          [this](int row) { emit rowActivated(AccessTable::Write, row); });
  connect(List, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    const MapEntry& entry = model_->EntryAt(index.row());
    emit rowActivated(entry.table, entry.row);
  });
  connect(Findings, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The line number serves as the finding's index, which holds because ShowFindings adds one
    // item per finding in order. Sorting or filtering the list would break it.
    const MapFinding& finding = map_.findings[std::size_t(Findings->row(item))];
    // A finding may name several rows, of which the first is opened; one without rows does
    // nothing.
    if (!finding.rows.empty()) emit rowActivated(finding.table, finding.rows.front());
  });
  connect(Images, &QTabWidget::currentChanged, this, &TModbusMapView::ScrollShownImage);
  // Comes last because SetMap fills the captions, pictures, findings and model created above. The
  // empty map gives both pictures a layout and hides the findings list.
  SetMap({});
}

QWidget* TModbusMapView::ImagePage(QLabel* caption, QScrollArea* scroll, TModbusMapPicture* picture) {
  scroll->setWidget(picture);
  // Room for the whole picture, the vertical scroll bar and the frame, so that no sideways
  // scrolling is needed. Once is enough: the picture has its fixed size from its constructor, and
  // its width is the same for every layout.
  scroll->setMinimumWidth(picture->width() + scroll->verticalScrollBar()->sizeHint().width() +
                          2 * scroll->frameWidth());
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addWidget(caption);
  layout->addWidget(scroll, 1);
  return page;
}

void TModbusMapView::SetMap(ModbusMap map) {
  // The move releases the former entries, to which the pictures and the model still point, so all
  // of them are refilled below in this same call.
  map_ = std::move(map);
  layouts_[kReadImage] = LayOutImage(map_.read, map_.findings, AccessTable::Read);
  layouts_[kWriteImage] = LayOutImage(map_.write, map_.findings, AccessTable::Write);
  ReadPicture->SetImage(map_.read, &layouts_[kReadImage], map_.findings);
  WritePicture->SetImage(map_.write, &layouts_[kWriteImage], map_.findings);
  model_->SetMap(map_);
  ShowCaptions();
  ShowFindings();
  // The editor sets the map as its tab opens; a map set while hidden may be of a former showing.
  if (openAfresh_ && isVisible()) OpenAtFirstUse();
  // Needed even after OpenAtFirstUse: if the wanted tab is already the current one, no
  // currentChanged arrives to start the scrolling.
  ScrollShownImage();
}

void TModbusMapView::OpenAtFirstUse() {
  openAfresh_ = false;
  // Set before the tab is changed, because currentChanged calls ScrollShownImage at once and that
  // looks at these marks. The other image keeps its mark until its own tab is opened.
  scrollToFirstUse_ = {true, true};
  // The write image opens first only if it alone has rows; an empty map opens on the read image.
  const bool onlyWriteRows = map_.read.empty() && !map_.write.empty();
  Images->setCurrentIndex(onlyWriteRows ? kWriteImage : kReadImage);
}

void TModbusMapView::ScrollShownImage() {
  const int image = Images->currentIndex();
  QScrollArea* scroll = image == kReadImage ? ReadScroll : WriteScroll;
  // A picture's scroll range is known only once it is shown.
  if (image < 0 || !scrollToFirstUse_[std::size_t(image)] || !scroll->isVisible()) return;
  // Cleared so that later tab changes and edited maps leave the position to which the user has
  // scrolled.
  scrollToFirstUse_[std::size_t(image)] = false;
  const TModbusMapPicture* picture = image == kReadImage ? ReadPicture : WritePicture;
  scroll->verticalScrollBar()->setValue(picture->FirstUsedTop().value_or(0));
}

void TModbusMapView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The filter sits on the window because this view is also hidden when merely its tab is left,
  // which must not count as a new opening. If the view turns up in another window, the filter
  // moves there with it.
  if (watchedWindow_ != window()) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  // Makes up for a scroll that was put off while the view was hidden.
  ScrollShownImage();
}

bool TModbusMapView::eventFilter(QObject* watched, QEvent* event) {
  // A window minimised and restored is not shown anew.
  if (watched == watchedWindow_ && event->type() == QEvent::Hide && !event->spontaneous()) openAfresh_ = true;
  return QWidget::eventFilter(watched, event);
}

void TModbusMapView::SizeListColumns() {
  const QFontMetrics metrics = List->fontMetrics();
  const QFontMetrics titleMetrics = List->horizontalHeader()->fontMetrics();
  const std::span<const MapField> fields = MapListFields();
  for (std::size_t c = 0; c < fields.size(); ++c) {
    const int title = titleMetrics.horizontalAdvance(ui::Q(MapFieldTitle(fields[c], texts_))) + 16;
    // A field added to MapListFields without an entry in the width table gets 10 characters.
    const int chars = c < std::size(kListColumnChars) ? kListColumnChars[c] : 10;
    // With an average character of 7 pixels, 15 characters ask for 15 * 7 + 8 = 113; a title text
    // of 120 asks for 136 and wins.
    int width = std::max(title, chars * metrics.averageCharWidth() + 8);
    // The images' names are the language's: the table column takes the longer one whole.
    if (fields[c] == MapField::Table) {
      for (AccessTable table : {AccessTable::Read, AccessTable::Write}) {
        width = std::max(width, metrics.horizontalAdvance(ui::Q(MapImageName(table, texts_))) + 16);
      }
    }
    List->setColumnWidth(int(c), width);
  }
}

// Renews the texts that come from the string table. The findings are left alone, since their
// messages are finished text within the map and are renewed by SetMap.
void TModbusMapView::Set_Lang() {
  Images->setTabText(kReadImage, ui::Q(MapImageName(AccessTable::Read, texts_)));
  Images->setTabText(kWriteImage, ui::Q(MapImageName(AccessTable::Write, texts_)));
  ShowCaptions();
  model_->Relabel();
  SizeListColumns();
  ReadPicture->update();
  WritePicture->update();
}

// Reads the used bytes from layouts_, so both images must be laid out before.
void TModbusMapView::ShowCaptions() {
  ReadCaption->setText(ui::Q(MapImageCaption(AccessTable::Read, layouts_[kReadImage].usedBytes, texts_)));
  WriteCaption->setText(ui::Q(MapImageCaption(AccessTable::Write, layouts_[kWriteImage].usedBytes, texts_)));
}

void TModbusMapView::ShowFindings() {
  Findings->clear();
  for (const MapFinding& finding : map_.findings) Findings->addItem(ui::Q(finding.message));
  // Hidden when there is nothing to report, which leaves its height to the table below.
  Findings->setVisible(!map_.findings.empty());
}

}  // namespace rudoridavu
