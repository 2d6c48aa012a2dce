#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "ui/TableGridModel.h"

class QLabel;

namespace rudoridavu::ui {

// Opens a combo box on pick-list and editable-list cells; other cells get the
// usual line edit.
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
// edit, typing starts one (replacing the text), Escape drops it, space toggles
// a check box. A click makes the cell current, a check box's too. A list
// column starts at least as wide as its longest item, and its list opens as wide.
class TableGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TableGrid(QWidget* parent = nullptr);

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

 signals:
  // A cell's text changed through the grid.
  void changed(int row, int column);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void updateGeometries() override;

 private:
  void Adopt(TableGridModel* model);
  void WidenToTitle(int column);

  TableGridModel* model_ = nullptr;
  QLabel* corner_ = nullptr;
  TableGridModel::CheckVeto veto_;
};

}  // namespace rudoridavu::ui
