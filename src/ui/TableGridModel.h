#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rudoridavu::ui {

// How a cell of a column is edited. Check boxes hold "Y" when ticked and "N"
// when cleared; any other text shows as cleared.
enum class CellEditor {
  None,              // read-only text
  Text,              // free text
  CheckBox,          // "Y" / "N", toggled by click or space
  ReadOnlyCheckBox,  // shows "Y" / "N" as a box the user cannot change
  PickList,          // only one of the items, or nothing
  EditableList,      // the items are offered, typed text is taken as well; a pasted one is an item or a number
};

// Why a cell does not take a pasted text.
enum class CellRefusal {
  ReadOnly,           // the cell cannot be changed
  NotAnItem,          // a pick list's text is none of its items
  NotAnItemOrNumber,  // an editable list's text is none of its items and no number
  NotYOrN,            // a check box takes "Y" or "N"
  LineBreak,          // a text holds a tab or a line break, which no typing gives
};

// A pasted text as a cell takes it, or why the cell refuses it.
struct CellValue {
  std::string text;
  std::optional<CellRefusal> refusal;
};

// A column over rows of type Row: each cell is one text field of the row.
template <class Row>
struct GridColumn {
  std::string header;
  std::string Row::*field = nullptr;
  CellEditor editor = CellEditor::Text;
  std::vector<std::string> items;
  int width = 64;
  // The tool tip of the cell in the given row; empty gives none.
  std::function<std::string(int row)> hint;
};

// The part of a column that does not depend on the row type.
struct GridColumnLook {
  std::string header;
  CellEditor editor = CellEditor::Text;
  std::vector<std::string> items;
  int width = 64;
};

// Qt counts rows and columns with int; the rows and columns are held in vectors.
inline std::size_t GridIndex(int index) { return static_cast<std::size_t>(index); }

// Adapts a table of rows owned by the caller: edits are written straight into
// the rows. The row count is read on every call, so after the owner has
// resized or reshuffled the rows it calls Reload().
class TableGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Asked before a check box changes; false keeps the row as it is.
  using CheckVeto = std::function<bool(int row, int column, bool ticked)>;

  explicit TableGridModel(std::vector<GridColumnLook> columns, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

  // nullptr when the column does not exist.
  const GridColumnLook* Column(int column) const;
  void SetCheckVeto(CheckVeto veto) { veto_ = std::move(veto); }
  // Returns false, leaving the row unchanged, when the text does not suit the
  // column's editor (a pick list outside its items, a read-only column).
  bool SetText(int row, int column, const std::string& text);
  std::string Text(int row, int column) const;
  // The text a paste of text writes into a cell of the column: a list's item as
  // the list spells it (blanks around it and case aside), a number, "Y" or "N"
  // for a box, any text without tabs and line breaks for a text cell. Empty
  // text clears the cell as ClearedText does.
  CellValue PastedValue(int column, std::string_view text) const;
  // What a cleared cell of the column holds: "N" for a check box, else nothing.
  std::string ClearedText(int column) const;
  // The cell's text as a copy gives it: a check box's "Y" or "N" as it shows.
  std::string CopiedText(int row, int column) const;
  void Reload();

 signals:
  // A cell's text was changed through the grid.
  void cellEdited(int row, int column);

 protected:
  virtual int RowTotal() const = 0;
  virtual std::string Read(int row, int column) const = 0;
  virtual void Write(int row, int column, const std::string& text) = 0;
  virtual std::string Hint(int row, int column) const = 0;

 private:
  bool Valid(const QModelIndex& index) const;
  bool Store(int row, int column, const std::string& text);

  std::vector<GridColumnLook> columns_;
  CheckVeto veto_;
};

// The model over a std::vector<Row>; the vector must outlive it.
template <class Row>
class RowsGridModel final : public TableGridModel {
 public:
  RowsGridModel(std::vector<Row>& rows, std::vector<GridColumn<Row>> columns, QObject* parent = nullptr)
      : TableGridModel(Looks(columns), parent), rows_(rows), columns_(std::move(columns)) {}

 protected:
  int RowTotal() const override { return static_cast<int>(rows_.size()); }
  std::string Read(int row, int column) const override {
    const auto field = columns_[GridIndex(column)].field;
    return field ? rows_[GridIndex(row)].*field : std::string();
  }
  void Write(int row, int column, const std::string& text) override {
    if (const auto field = columns_[GridIndex(column)].field) rows_[GridIndex(row)].*field = text;
  }
  std::string Hint(int row, int column) const override {
    const auto& hint = columns_[GridIndex(column)].hint;
    return hint ? hint(row) : std::string();
  }

 private:
  static std::vector<GridColumnLook> Looks(const std::vector<GridColumn<Row>>& columns) {
    std::vector<GridColumnLook> looks;
    looks.reserve(columns.size());
    for (const auto& c : columns) looks.push_back({c.header, c.field ? c.editor : CellEditor::None, c.items, c.width});
    return looks;
  }

  std::vector<Row>& rows_;
  std::vector<GridColumn<Row>> columns_;
};

}  // namespace rudoridavu::ui
