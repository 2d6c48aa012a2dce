#include "bacnet/AccessEditHistory.h"

#include <algorithm>

namespace rudoridavu {
namespace {

template <class Change, class Row>
void AddChanges(std::vector<Change>& changes, const std::vector<Row>& before, const std::vector<Row>& after) {
  const std::size_t rows = std::min(before.size(), after.size());
  for (std::size_t i = 0; i < rows; ++i) {
    if (before[i] != after[i]) changes.push_back({i, before[i], after[i]});
  }
}

template <class Change, class Row>
void ApplyChanges(const std::vector<Change>& changes, bool back, std::vector<Row>& rows) {
  for (const Change& change : changes) {
    if (change.row < rows.size()) rows[change.row] = back ? change.before : change.after;
  }
}

}  // namespace

AccessPlace AccessEditHistory::Step::Place() const {
  if (read.empty()) return {AccessTable::Write, write.empty() ? 0 : write.front().row};
  return {AccessTable::Read, read.front().row};
}

void AccessEditHistory::Reset(const AccessTables& start) {
  recorded_ = start;
  undo_.clear();
  redo_.clear();
}

AccessEditHistory::Step AccessEditHistory::StepTo(const AccessTables& tables) const {
  Step step;
  AddChanges(step.read, recorded_.read, tables.read);
  AddChanges(step.write, recorded_.write, tables.write);
  return step;
}

void AccessEditHistory::Apply(const Step& step, bool back, AccessTables& tables) {
  ApplyChanges(step.read, back, tables.read);
  ApplyChanges(step.write, back, tables.write);
}

void AccessEditHistory::Record(const AccessTables& tables) {
  Step step = StepTo(tables);
  if (step.read.empty() && step.write.empty()) return;
  Apply(step, false, recorded_);
  undo_.push_back(std::move(step));
  redo_.clear();
}

std::optional<AccessPlace> AccessEditHistory::Undo(AccessTables& tables) { return Replay(undo_, redo_, true, tables); }

std::optional<AccessPlace> AccessEditHistory::Redo(AccessTables& tables) { return Replay(redo_, undo_, false, tables); }

std::optional<AccessPlace> AccessEditHistory::Replay(std::vector<Step>& from, std::vector<Step>& to, bool back,
                                                     AccessTables& tables) {
  Record(tables);
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  Apply(step, back, recorded_);
  Apply(step, back, tables);
  const AccessPlace place = step.Place();
  to.push_back(std::move(step));
  return place;
}

}  // namespace rudoridavu
