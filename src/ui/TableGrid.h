#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "i18n/StringTable.h"
#include "ui/GridCellEdits.h"
#include "ui/TableGridModel.h"

class QLabel;

namespace rudoridavu::ui {

// Opens a combo box on pick-list and editable-list cells; other cells get the
// usual line edit. The mouse wheel over an open combo box scrolls the grid
// instead of changing the value; only a list dropped down moves with the wheel.
class TableGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};

// A spreadsheet-like grid over rows held by its owner: a header row of titles,
// row numbers 1..N on the left, arrow keys move, Enter or F2 starts and ends an
// edit keeping the text, typing starts one with a fresh text (a list cell's
// too), Escape drops it, space toggles a check box and Y or N ticks or clears
// it. A click makes the cell current, a check box's too. A list column starts
// at least as wide as its longest item, and its list opens as wide. Copy puts
// the selected cells on the clipboard as a spreadsheet does.
class TableGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TableGrid(QWidget* parent = nullptr);
  using QTableView::edit;

  // Shows the rows with every column visible at its width; the rows must
  // outlive the grid or the next call.
  template <class Row>
  void SetRows(std::vector<Row>& rows, std::vector<GridColumn<Row>> columns) {
    Adopt(new RowsGridModel<Row>(rows, std::move(columns), this));
  }

  // nullptr before SetRows.
  TableGridModel* Model() const { return model_; }
  void SetCheckVeto(TableGridModel::CheckVeto veto);
  void SetColumnVisible(int column, bool visible);
  bool IsColumnVisible(int column) const;
  // A column is never narrower than its title.
  void SetHeader(int column, const std::string& text);
  // The title over the row numbers, in the grid's top left corner.
  void SetCornerText(const std::string& text);
  QString CornerText() const;
  // Shows the rows again after the owner changed them behind the grid's back.
  void Reload();
  bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
  // Writes an open editor's text into its row and closes it, as before OK.
  void FinishEditing();

  // Lets the user select several cells and change them together: Delete and
  // Backspace clear them, cut and paste change them. A paste the cells refuse
  // is refused whole with a message in these texts.
  void EnableSelectionEditing(const StringTable& texts);
  void CopySelection();
  void CutSelection();
  void ClearSelectedCells();
  void PasteClipboard();

 signals:
  // A cell's text changed through the grid.
  void changed(int row, int column);
  // One action of the user changed the rows: an edit, a tick, a clear, a cut
  // or a paste, however many cells it changed.
  void edited();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void updateGeometries() override;

 private:
  void Adopt(TableGridModel* model);
  void WidenToTitle(int column);
  void CellChanged(int row, int column);
  // Y or N typed on a check box ticks or clears it; false for any other key or cell.
  bool TickByKey(const QKeyEvent* event);
  // Copy, cut, paste, Delete and Backspace; false for any other key.
  bool EditSelectionByKey(const QKeyEvent* event);
  std::vector<GridCell> SelectedCells() const;
  ShownColumns Shown() const;
  // Writes the cells as one action: edited() comes once, after the last.
  void Write(const std::vector<CellWrite>& writes);

  TableGridModel* model_ = nullptr;
  QLabel* corner_ = nullptr;
  TableGridModel::CheckVeto veto_;
  // Set by EnableSelectionEditing.
  const StringTable* texts_ = nullptr;
  bool writing_ = false;
  bool writeChanged_ = false;
};

}  // namespace rudoridavu::ui
