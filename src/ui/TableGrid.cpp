#include "ui/TableGrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "text/TabSeparatedText.h"
#include "ui/Dialogs.h"

namespace rudoridavu::ui {

namespace {

const GridColumnLook* LookOf(const QModelIndex& index) {
  const auto* model = qobject_cast<const TableGridModel*>(index.model());
  return model ? model->Column(index.column()) : nullptr;
}

bool IsList(const GridColumnLook* look) {
  return look && (look->editor == CellEditor::PickList || look->editor == CellEditor::EditableList);
}

// The width a cell of the view needs to show the longest of the texts whole:
// the text with the style's margin either side and the grid line.
constexpr int kRowNumbersWidth = 32;

int CellWidthFor(const QAbstractItemView& view, const std::vector<std::string>& texts) {
  int widest = 0;
  for (const std::string& text : texts) {
    widest = std::max(widest, view.fontMetrics().horizontalAdvance(QString::fromStdString(text)));
  }
  if (widest == 0) return 0;
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return widest + 2 * margin + 1;
}

// Opens the combo's list at least as wide as its longest item, however narrow the cell.
void FitListToItems(QComboBox* combo) {
  QAbstractItemView* list = combo->view();
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  if (combo->count() > combo->maxVisibleItems()) width += list->verticalScrollBar()->sizeHint().width();
  list->setMinimumWidth(width);
}

}  // namespace

QWidget* TableGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  const GridColumnLook* look = LookOf(index);
  if (!IsList(look)) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("GridListEditor"));
  combo->setEditable(look->editor == CellEditor::EditableList);
  // Typed text must stay as typed, not be added to or matched against the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  if (combo->isEditable()) combo->setCompleter(nullptr);
  combo->setMaxVisibleItems(16);
  for (const std::string& item : look->items) combo->addItem(QString::fromStdString(item));
  FitListToItems(combo);
  return combo;
}

void TableGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  const QString text = index.data(Qt::EditRole).toString();
  combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
  if (combo->isEditable()) combo->setEditText(text);
}

void TableGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  if (!combo->isEditable() && combo->currentIndex() < 0) return;
  model->setData(index, combo->currentText(), Qt::EditRole);
}

bool TableGridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  // A combo box would step through its items under the wheel and keep the
  // value the wheel stopped at. Its list, when dropped down, is a window of its
  // own and scrolls as a list does.
  if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(editor)) {
    if (QWidget* viewport = editor->parentWidget()) QCoreApplication::sendEvent(viewport, event);
    event->accept();
    return true;
  }
  if (editor && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

TableGrid::TableGrid(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new TableGridDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setWordWrap(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  verticalHeader()->setMinimumWidth(kRowNumbersWidth);
  // Spreadsheet rows: as tall as a line of text needs, so a small window shows many.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void TableGrid::Adopt(TableGridModel* model) {
  TableGridModel* old = model_;
  QItemSelectionModel* oldSelection = selectionModel();
  model_ = model;
  model_->SetCheckVeto(veto_);
  connect(model_, &TableGridModel::cellEdited, this, &TableGrid::CellChanged);
  setModel(model_);
  delete oldSelection;
  delete old;
  for (int c = 0; c < model_->columnCount(); ++c) {
    horizontalHeader()->setSectionHidden(c, false);
    const GridColumnLook* look = model_->Column(c);
    horizontalHeader()->resizeSection(
        c, std::max({look->width, CellWidthFor(*this, look->items), horizontalHeader()->sectionSizeHint(c)}));
  }
  if (model_->rowCount() > 0 && model_->columnCount() > 0) setCurrentIndex(model_->index(0, 0));
}

void TableGrid::SetCheckVeto(TableGridModel::CheckVeto veto) {
  veto_ = std::move(veto);
  if (model_) model_->SetCheckVeto(veto_);
}

void TableGrid::SetColumnVisible(int column, bool visible) {
  horizontalHeader()->setSectionHidden(column, !visible);
  if (visible) WidenToTitle(column);
}

// A title longer than its column, as a translation may be, widens the column rather than being cut.
void TableGrid::WidenToTitle(int column) {
  QHeaderView* header = horizontalHeader();
  if (header->isSectionHidden(column)) return;
  const int wanted = header->sectionSizeHint(column);
  if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
}

bool TableGrid::IsColumnVisible(int column) const {
  return model_ && model_->Column(column) && !horizontalHeader()->isSectionHidden(column);
}

void TableGrid::SetHeader(int column, const std::string& text) {
  if (!model_) return;
  model_->setHeaderData(column, Qt::Horizontal, QString::fromStdString(text), Qt::DisplayRole);
  WidenToTitle(column);
}

void TableGrid::SetCornerText(const std::string& text) {
  if (!corner_) {
    corner_ = new QLabel(this);
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  corner_->setText(QString::fromStdString(text));
  // The row numbers' column is at least as wide as its title.
  verticalHeader()->setMinimumWidth(std::max(kRowNumbersWidth, corner_->sizeHint().width()));
  updateGeometries();
}

QString TableGrid::CornerText() const { return corner_ ? corner_->text() : QString(); }

void TableGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (corner_) {
    corner_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
  }
}

void TableGrid::Reload() {
  if (!model_) return;
  const QModelIndex current = currentIndex();
  model_->Reload();
  const QModelIndex again = model_->index(current.row(), current.column());
  if (again.isValid()) setCurrentIndex(again);
}

void TableGrid::FinishEditing() {
  if (!IsEditing()) return;
  for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!editor->isVisible()) continue;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TableGrid::mousePressEvent(QMouseEvent* event) {
  const QPersistentModelIndex cell = indexAt(event->position().toPoint());
  QTableView::mousePressEvent(event);
  // A press on a check box's square goes to the box, and the view leaves the
  // current cell where it was: a Space after it would act on that other cell.
  if (!cell.isValid() || cell == currentIndex() || !(cell.flags() & Qt::ItemIsEnabled) || !selectionModel()) return;
  // As the view does on a press: the row under the mouse does not scroll away.
  const bool scrolls = hasAutoScroll();
  setAutoScroll(false);
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
  setAutoScroll(scrolls);
}

namespace {

// Keys the grid takes for the selected cells, before the view's own: the
// platform's standard keys, and a plain key where the platform may bind none.
struct SelectionKey {
  QKeySequence::StandardKey standard;
  Qt::Key plain;
  void (TableGrid::*action)();
  bool changesCells;
};

const SelectionKey kSelectionKeys[] = {
    {QKeySequence::Copy, Qt::Key_unknown, &TableGrid::CopySelection, false},
    {QKeySequence::Cut, Qt::Key_unknown, &TableGrid::CutSelection, true},
    {QKeySequence::Paste, Qt::Key_unknown, &TableGrid::PasteClipboard, true},
    {QKeySequence::Delete, Qt::Key_Delete, &TableGrid::ClearSelectedCells, true},
    {QKeySequence::Backspace, Qt::Key_Backspace, &TableGrid::ClearSelectedCells, true},
};

bool Matches(const QKeyEvent* event, const SelectionKey& selectionKey) {
  if (event->matches(selectionKey.standard)) return true;
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return plain && selectionKey.plain != Qt::Key_unknown && event->key() == selectionKey.plain;
}

}  // namespace

void TableGrid::keyPressEvent(QKeyEvent* event) {
  if (EditSelectionByKey(event) || TickByKey(event)) {
    event->accept();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The view leaves Enter to the window, where it would press OK; in a grid it
  // opens the cell's editor, and on any other cell it does nothing.
  if (enter && state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
    const QModelIndex cell = currentIndex();
    if (cell.isValid() && (cell.flags() & Qt::ItemIsEditable)) edit(cell);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool TableGrid::EditSelectionByKey(const QKeyEvent* event) {
  for (const SelectionKey& selectionKey : kSelectionKeys) {
    if (!Matches(event, selectionKey)) continue;
    if (selectionKey.changesCells && !texts_) return false;
    (this->*selectionKey.action)();
    return true;
  }
  return false;
}

bool TableGrid::TickByKey(const QKeyEvent* event) {
  const QModelIndex cell = currentIndex();
  const GridColumnLook* look = LookOf(cell);
  if (!look || look->editor != CellEditor::CheckBox) return false;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString key = event->text().toUpper();
  if (key != QStringLiteral("Y") && key != QStringLiteral("N")) return false;
  model_->SetText(cell.row(), cell.column(), key.toStdString());
  return true;
}

bool TableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool typed = trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress;
  if (!typed || !IsList(LookOf(index))) return QTableView::edit(index, trigger, event);
  // A combo box would add the key to its text, or search its list from the
  // item after the current one: the editor starts empty instead, as a line
  // edit starts with its text selected, then takes the key.
  if (!QTableView::edit(index, trigger, nullptr)) return false;
  if (auto* combo = qobject_cast<QComboBox*>(indexWidget(index))) {
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(QString());
    QCoreApplication::sendEvent(combo, event);
  }
  return true;
}

void TableGrid::EnableSelectionEditing(const StringTable& texts) {
  texts_ = &texts;
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

std::vector<GridCell> TableGrid::SelectedCells() const {
  std::vector<GridCell> cells;
  for (const QModelIndex& index : selectedIndexes()) cells.push_back({index.row(), index.column()});
  const QModelIndex current = currentIndex();
  if (cells.empty() && current.isValid()) cells.push_back({current.row(), current.column()});
  std::sort(cells.begin(), cells.end());
  return cells;
}

ShownColumns TableGrid::Shown() const {
  ShownColumns shown;
  for (int c = 0; model_ && c < model_->columnCount(); ++c) {
    if (!isColumnHidden(c)) shown.push_back(c);
  }
  return shown;
}

void TableGrid::CopySelection() {
  if (!model_) return;
  FinishEditing();
  const std::vector<GridCell> cells = SelectedCells();
  if (cells.empty()) return;
  const std::string text = TabSeparatedText(CopiedBlock(*model_, cells, Shown()));
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TableGrid::CutSelection() {
  if (!model_ || !texts_) return;
  CopySelection();
  ClearSelectedCells();
}

void TableGrid::ClearSelectedCells() {
  if (!model_ || !texts_) return;
  FinishEditing();
  Write(ClearingWrites(*model_, SelectedCells()));
}

void TableGrid::PasteClipboard() {
  if (!model_ || !texts_) return;
  FinishEditing();
  const TextBlock block = ReadTabSeparated(QGuiApplication::clipboard()->text().toStdString());
  const PasteWrites paste = PasteOnto(*model_, SelectedCells(), Shown(), block, *texts_);
  if (!paste.refusal.empty()) {
    ShowError(this, QString::fromStdString(paste.refusal));
    return;
  }
  Write(paste.writes);
  if (!paste.covered) return;
  // The pasted cells stay selected, as in a spreadsheet.
  const QModelIndex first = model_->index(paste.covered->first.row, paste.covered->first.column);
  const QModelIndex last = model_->index(paste.covered->last.row, paste.covered->last.column);
  selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void TableGrid::Write(const std::vector<CellWrite>& writes) {
  writing_ = true;
  writeChanged_ = false;
  for (const CellWrite& write : writes) model_->SetText(write.row, write.column, write.text);
  writing_ = false;
  if (writeChanged_) emit edited();
}

void TableGrid::CellChanged(int row, int column) {
  emit changed(row, column);
  if (writing_) {
    writeChanged_ = true;
  } else {
    emit edited();
  }
}

}  // namespace rudoridavu::ui
