#include "ui/TableGridModel.h"

#include <algorithm>

#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu::ui {

namespace {

bool IsCheckBox(CellEditor editor) { return editor == CellEditor::CheckBox || editor == CellEditor::ReadOnlyCheckBox; }

// The item the text names, blanks around it and case aside; nothing when none does.
std::optional<std::string> ItemNamed(const std::vector<std::string>& items, std::string_view text) {
  const std::string_view name = TrimBlanks(text);
  if (const auto exact = std::find(items.begin(), items.end(), name); exact != items.end()) return *exact;
  const std::string key = AsciiUpper(name);
  for (const std::string& item : items) {
    if (AsciiUpper(item) == key) return item;
  }
  return std::nullopt;
}

CellValue Refused(CellRefusal refusal) { return {{}, refusal}; }

}  // namespace

TableGridModel::TableGridModel(std::vector<GridColumnLook> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int TableGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowTotal(); }

int TableGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

const GridColumnLook* TableGridModel::Column(int column) const {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
  return &columns_[GridIndex(column)];
}

bool TableGridModel::Valid(const QModelIndex& index) const {
  return index.isValid() && !index.parent().isValid() && index.row() < RowTotal() && Column(index.column());
}

std::string TableGridModel::Text(int row, int column) const {
  if (row < 0 || row >= RowTotal() || !Column(column)) return {};
  return Read(row, column);
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
  if (!Valid(index)) return {};
  const GridColumnLook& look = columns_[GridIndex(index.column())];
  const std::string text = Read(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
      if (IsCheckBox(look.editor)) return {};
      return QString::fromStdString(text);
    case Qt::EditRole:
      return QString::fromStdString(text);
    case Qt::CheckStateRole:
      if (!IsCheckBox(look.editor)) return {};
      return text == "Y" ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole: {
      const std::string hint = Hint(index.row(), index.column());
      if (hint.empty()) return {};
      return QString::fromStdString(hint);
    }
    default:
      return {};
  }
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
  if (!Valid(index)) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  switch (columns_[GridIndex(index.column())].editor) {
    case CellEditor::None:
    case CellEditor::ReadOnlyCheckBox:
      break;
    case CellEditor::CheckBox:
      flags |= Qt::ItemIsUserCheckable;
      break;
    case CellEditor::Text:
    case CellEditor::PickList:
    case CellEditor::EditableList:
      flags |= Qt::ItemIsEditable;
      break;
  }
  return flags;
}

bool TableGridModel::Store(int row, int column, const std::string& text) {
  if (Read(row, column) == text) return true;
  Write(row, column, text);
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell);
  emit cellEdited(row, column);
  return true;
}

bool TableGridModel::SetText(int row, int column, const std::string& text) {
  if (row < 0 || row >= RowTotal() || !Column(column)) return false;
  const GridColumnLook& look = columns_[GridIndex(column)];
  switch (look.editor) {
    case CellEditor::None:
    case CellEditor::ReadOnlyCheckBox:
      return false;
    case CellEditor::CheckBox: {
      if (text != "Y" && text != "N") return false;
      const bool ticked = text == "Y";
      if ((Read(row, column) == "Y") == ticked) return true;
      if (veto_ && !veto_(row, column, ticked)) return false;
      return Store(row, column, text);
    }
    case CellEditor::PickList:
      if (!text.empty() && std::find(look.items.begin(), look.items.end(), text) == look.items.end()) return false;
      return Store(row, column, text);
    case CellEditor::Text:
    case CellEditor::EditableList:
      return Store(row, column, text);
  }
  return false;
}

CellValue TableGridModel::PastedValue(int column, std::string_view text) const {
  const GridColumnLook* look = Column(column);
  if (!look) return Refused(CellRefusal::ReadOnly);
  if (IsBlank(text) && look->editor != CellEditor::Text) text = {};
  switch (look->editor) {
    case CellEditor::None:
    case CellEditor::ReadOnlyCheckBox:
      return Refused(CellRefusal::ReadOnly);
    case CellEditor::CheckBox: {
      const std::string_view flag = TrimBlanks(text);
      if (flag.empty()) return {ClearedText(column), {}};
      if (flag == "Y" || flag == "N") return {std::string(flag), {}};
      return Refused(CellRefusal::NotYOrN);
    }
    case CellEditor::PickList:
    case CellEditor::EditableList: {
      if (text.empty()) return {};
      if (std::optional<std::string> item = ItemNamed(look->items, text)) return {*item, {}};
      if (look->editor == CellEditor::PickList) return Refused(CellRefusal::NotAnItem);
      const std::string_view number = TrimBlanks(text);
      if (ReadInteger64(number)) return {std::string(number), {}};
      return Refused(CellRefusal::NotAnItemOrNumber);
    }
    case CellEditor::Text:
      if (text.find_first_of("\t\r\n") != std::string_view::npos) return Refused(CellRefusal::LineBreak);
      return {std::string(text), {}};
  }
  return Refused(CellRefusal::ReadOnly);
}

std::string TableGridModel::ClearedText(int column) const {
  const GridColumnLook* look = Column(column);
  return look && IsCheckBox(look->editor) ? "N" : "";
}

std::string TableGridModel::CopiedText(int row, int column) const {
  const GridColumnLook* look = Column(column);
  if (!look || row < 0 || row >= RowTotal()) return {};
  const std::string text = Read(row, column);
  if (IsCheckBox(look->editor)) return text == "Y" ? "Y" : "N";
  return text;
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!Valid(index)) return false;
  const CellEditor editor = columns_[GridIndex(index.column())].editor;
  if (role == Qt::CheckStateRole) {
    if (editor != CellEditor::CheckBox) return false;
    const bool ticked = value.toInt() == Qt::Checked;
    return SetText(index.row(), index.column(), ticked ? "Y" : "N");
  }
  if (role != Qt::EditRole || IsCheckBox(editor)) return false;
  return SetText(index.row(), index.column(), value.toString().toStdString());
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole && section >= 0 && section < RowTotal()) return section + 1;
    return {};
  }
  const GridColumnLook* look = Column(section);
  if (!look) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(look->header);
  return {};
}

bool TableGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !Column(section)) return false;
  columns_[GridIndex(section)].header = value.toString().toStdString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

void TableGridModel::Reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace rudoridavu::ui
