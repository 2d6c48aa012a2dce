/*
 * Drives the editor window with clicks, typing and key presses, and checks that the Modbus map on
 * its third tab, the question asked on OK and the exported files agree with the rows. The fixture
 * saves its tables to a file, and Show then opens the window on them, so a test that needs other
 * rows saves again before calling Show. Edits stay in the window until OK is accepted. Exports are
 * read back and compared with the command line's output or searched through pdfinfo and pdftotext.
 * The last test needs no window and writes a PDF straight from tables.
 */
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolTip>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "bacnet/AccessEditorFixture.h"
#include "bacnet/ModbusMap.h"
#include "bacnet/UModbusMapPdf.h"
#include "bacnet/UModbusMapPicture.h"
#include "bacnet/UModbusMapView.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

using namespace test;

// Counts from 0. ShowMapTab checks which widget it lands on, so a changed tab order shows up there
// first.
constexpr int kMapTab = 2;
// Row 1 holds bytes 0 to 3 and row 2, once moved to byte 2, holds 2 to 5, so they share 2 and 3.
// Rows count from 1, bytes from 0.
const QString kOverlap = "Rows 1 and 2 of the read table share bytes 2 to 3.";

// The number after "Pages:" in pdfinfo's report, or -1.
int PageCount(const std::string& pdf) {
  const CliRun info = RunProgram("pdfinfo", {pdf});
  const std::size_t at = info.out.find("Pages:");
  // The 6 skips the label; stoi passes over the padding blanks and stops at the line end, so
  // "Pages:     2" gives 2.
  return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
}

// Three read rows four bytes apart and one write row; the test moves rows onto each other.
class ModbusMapInEditor : public AccessEditor {
 protected:
  // Saves before a window exists, so that Show finds these rows. Row n sits at index n - 1.
  ModbusMapInEditor() {
    for (int n = 1; n <= 3; ++n) tables.read[n - 1] = ReadRow(n);
    tables.write[0] = WriteRow(1);
    Save(tables);
  }

  void ShowMapTab() {
    QTabBar* tabs = window->PC_BACnet->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kMapTab).center());
    // A failed ASSERT leaves only this helper; the test goes on with the failure recorded.
    ASSERT_EQ(window->PC_BACnet->currentWidget(), window->MapView);
  }
  // Moves the second read row onto the last two bytes of the first, as a user types it.
  void OverlapTheFirstRows() { Type(window->ACG1, 1, kPosition, "2"); }

  // A hidden list counts as no findings, whatever items it still holds. isHidden looks at the
  // widget's own state, not at whether its parents are on screen.
  QStringList FindingsShown() {
    QStringList shown;
    if (window->MapView->Findings->isHidden()) return shown;
    for (int i = 0; i < window->MapView->Findings->count(); ++i) shown << window->MapView->Findings->item(i)->text();
    return shown;
  }
  // The list line of a row of a table, or -1.
  int ListLine(AccessTable table, int row) {
    // Matches the table name and the row number printed in the first two columns, so the tests do
    // not depend on the order of the lines. The row counts from 1.
    QAbstractItemModel* model = window->MapView->List->model();
    const QString tableName = ui::Q(texts[table == AccessTable::Read ? 606 : 607]);
    for (int line = 0; line < model->rowCount(); ++line) {
      if (model->index(line, 0).data().toString() == tableName && model->index(line, 1).data().toInt() == row) {
        return line;
      }
    }
    return -1;
  }
  // Takes the grid's own row index, from 0, where the map and its messages count from 1: their row
  // 3 is 2 here. The last check wants the current cell at least partly inside the viewport, so
  // selecting it without scrolling to it is not enough.
  void ExpectRowShown(ui::TableGrid* grid, int row) {
    EXPECT_EQ(window->PC_BACnet->currentWidget(), grid);
    EXPECT_EQ(grid->currentIndex().row(), row);
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
  }

  AccessTables tables;
};

TEST_F(ModbusMapInEditor, ShowsEachRowsPlaceAndFollowsAPositionTypedInTheGrid) {
  Show();
  ShowMapTab();
  EXPECT_TRUE(FindingsShown().isEmpty());
  EXPECT_FALSE(window->Btn_InsRow->isEnabled()) << "rows are inserted in a grid, not on the map";
  // Fetched once and read again after the edit, so the view has to refresh this model rather than
  // replace it.
  QAbstractItemModel* list = window->MapView->List->model();
  ASSERT_EQ(list->rowCount(), 4);
  const int second = ListLine(AccessTable::Read, 2);
  ASSERT_GE(second, 0);
  // Two bytes make a register, so bytes 4 to 7 are registers 2 to 3.
  EXPECT_EQ(list->index(second, 2).data().toString(), "2-3") << "registers";
  EXPECT_EQ(list->index(second, 3).data().toString(), "4-7") << "bytes";
  EXPECT_EQ(window->MapView->ReadCaption->text(), "BACnet Read image: 12 of 2048 bytes used");

  window->PC_BACnet->setCurrentIndex(0);
  OverlapTheFirstRows();
  ShowMapTab();
  EXPECT_EQ(FindingsShown(), QStringList{kOverlap});
  EXPECT_EQ(list->index(ListLine(AccessTable::Read, 2), 3).data().toString(), "2-5");
  // Both rows of a clash are coloured, also row 1, which was not edited; row 3 takes no part and
  // stays plain.
  EXPECT_TRUE(list->index(ListLine(AccessTable::Read, 1), 0).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(list->index(ListLine(AccessTable::Read, 3), 0).data(Qt::BackgroundRole).isValid());
  // Shared bytes count once: rows 1 and 2 now cover bytes 0 to 5, six in all, and row 3 adds four.
  EXPECT_EQ(window->MapView->ReadCaption->text(), "BACnet Read image: 10 of 2048 bytes used");
}

// Paste and undo change the grid by other ways than typing, and the map must follow both. The undo
// puts row 2 back at byte 4, which clears the finding.
TEST_F(ModbusMapInEditor, FollowsAPasteAndItsUndo) {
  Show();
  QGuiApplication::clipboard()->setText(QStringLiteral("2\n"));
  FocusCell(window->ACG1, 1, kPosition);
  Press(window->ACG1, QKeySequence(Qt::CTRL | Qt::Key_V));
  ShowMapTab();
  EXPECT_EQ(FindingsShown(), QStringList{kOverlap});

  window->PC_BACnet->setCurrentIndex(0);
  Press(window->ACG1, QKeySequence(Qt::CTRL | Qt::Key_Z));
  ShowMapTab();
  EXPECT_TRUE(FindingsShown().isEmpty());
}

TEST_F(ModbusMapInEditor, HoveringASpanNamesItsRowAndADoubleClickShowsItInItsGrid) {
  Show();
  ShowMapTab();
  TModbusMapPicture* picture = window->MapView->ReadPicture;
  const std::optional<QPoint> third = picture->RowCentre(3);
  ASSERT_TRUE(third.has_value());
  // Carries the same point in widget and in screen coordinates. sendEvent delivers it at once,
  // without the hover delay, so the tip can be read on the next line.
  QHelpEvent hover(QEvent::ToolTip, *third, picture->mapToGlobal(*third));
  QApplication::sendEvent(picture, &hover);
  EXPECT_TRUE(QToolTip::text().startsWith("Row 3 of the read table: bytes 8 to 11, registers 4 to 5, start bit 0"))
      << QToolTip::text().toStdString();
  EXPECT_TRUE(QToolTip::text().endsWith("row 3")) << "the mnemonic";

  QTest::mouseDClick(picture, Qt::LeftButton, {}, *third);
  {
    SCOPED_TRACE("picture");
    ExpectRowShown(window->ACG1, 2);
  }

  // The double click has switched to the read grid, so the map has to be opened again to reach the
  // list.
  ShowMapTab();
  QTableView* list = window->MapView->List;
  const QModelIndex write = list->model()->index(ListLine(AccessTable::Write, 1), 1);
  // A double click starts as a click; the list takes the line it presses.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(write).center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(write).center());
  {
    SCOPED_TRACE("list");
    ExpectRowShown(window->ACG2, 0);
  }
}

TEST_F(ModbusMapInEditor, OkAsksBeforeSavingAClashAndNoShowsTheFirstRowConcerned) {
  const std::string before = FileText();
  Show();
  OverlapTheFirstRows();
  // Puts the current cell on the third row, so that finding it on the first after a No proves the
  // window moved it.
  window->ACG1->setCurrentIndex(window->ACG1->Model()->index(2, kMnemonic));
  answerYes = false;
  Click(window->Btn_OK);
  EXPECT_EQ(messages, QStringList{kOverlap + "\n\nSave anyway?"});
  EXPECT_EQ(kinds, std::vector{ui::MessageKind::Question});
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(FileText(), before);
  ExpectRowShown(window->ACG1, 0);

  // The edit survived the No, so a second OK meets the same clash, and Yes now writes it to the
  // file.
  answerYes = true;
  Click(window->Btn_OK);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Saved().read[1].Position, "2");
}

// The rows hold two faults at once, a clash and an instance that is not a number. Exactly one
// message, an error, shows that the clash is not asked about while a check fails.
TEST_F(ModbusMapInEditor, OkAsksOnlyAfterTheTablesPassTheChecks) {
  Show();
  OverlapTheFirstRows();
  Type(window->ACG1, 2, kInstance, "x");
  Click(window->Btn_OK);
  ASSERT_EQ(kinds, std::vector{ui::MessageKind::Error}) << messages.join('|').toStdString();
  EXPECT_TRUE(window->isVisible());
}

TEST_F(ModbusMapInEditor, ManyFindingsAreListedShortAndTheWriteTableNamesItsRows) {
  for (int n = 1; n <= 9; ++n) tables.write[n - 1] = RowWith(WriteRow(n), {{&BACnet_Write_Row::Position, "100"}});
  Save(tables);
  Show();
  answerYes = false;
  Click(window->Btn_OK);
  ASSERT_EQ(messages.size(), 1);
  const QStringList lines = messages[0].split('\n');
  // Nine rows at one place clash pairwise: 36 findings, six of them named.
  EXPECT_EQ(lines.first(), "Rows 1 and 2 of the write table share bytes 100 to 103.");
  // 36 less the six named leaves 30. This line, the blank one and the question follow the six
  // findings, which makes nine lines.
  EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"... and 30 more.", "", "Save anyway?"}));
  EXPECT_EQ(lines.size(), 6 + 3);
  ExpectRowShown(window->ACG2, 0);
}

// "Export map..." with the file the test names in place of the user's choice.
class ModbusMapExport : public ModbusMapInEditor {
 protected:
  void ExportTo(const std::string& path) {
    // Answers in place of the file dialog and records what the dialog would have been given. The
    // path is copied into the hook, while the fixture is held by pointer and must outlive its
    // calls.
    ui::SetFileDialogHook([this, path](const QString& start, const QString& filters) {
      dialogStart = start;
      dialogFilters = filters;
      return ui::Q(path);
    });
    Click(window->Btn_Export_Map);
  }
  QString dialogStart;
  QString dialogFilters;
  TempFolder out;
};

// Sets an environment variable for as long as it lives, then puts back what was there.
class ScopedEnvironment {
 public:
  // Keeps the name as a bare pointer, so it must outlive the object, as a string literal does. The
  // old value is copied, because setenv may overwrite what getenv returned.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    ::setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    // Unset is not the same as empty: with no old value the variable is removed, not set to "".
    if (was_) {
      ::setenv(name_, was_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the end of its own life.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

// The window writes what the command line prints with the separator of the
// user's number format: ";" where the decimal separator is "," (German here,
// or no format the system knows of), else ",".
TEST_F(ModbusMapExport, CsvIsWhatTheCommandLinePrintsWithTheUsersListSeparator) {
  Show();
  OverlapTheFirstRows();
  const std::pair<const char*, char> formats[] = {{"C", ','}, {"de_DE.UTF-8", ';'}};
  for (const auto& [format, separator] : formats) {
    SCOPED_TRACE(format);
    // Drops the question that OK raised in the pass before, which would otherwise look like a
    // failed export.
    messages.clear();
    {
      // The block ends before OK and the command line run, so the format applies to the export
      // alone; the command line is told its separator by argument.
      const ScopedEnvironment numbers("LC_ALL", format);
      ExportTo(out / "map.csv");
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(dialogFilters, "Modbus map as CSV (*.csv);;Modbus map as PDF (*.pdf)");
    EXPECT_EQ(dialogStart, ui::Q(workspace.ActiveProjectDir + "/Plant Modbus map.csv"));
    // The map is of the rows as edited; the command line reads the saved file.
    answerYes = true;
    Click(window->Btn_OK);
    const CliRun cli =
        RunCli({"map", workspace.ActiveProjectDir, "--format", "csv", "--separator", std::string(1, separator)});
    // The saved rows still clash; the command is expected to exit with 1 for them and print the
    // map all the same.
    EXPECT_EQ(cli.exitCode, 1) << cli.err;
    EXPECT_EQ(ReadFile(out / "map.csv"), cli.out);
    EXPECT_NE(cli.out.find(std::string("table") + separator + "row" + separator), std::string::npos);
    // OK closed the window. The next pass opens it on the saved rows, which already hold the
    // overlap, so it is not typed again.
    Show();
  }
}

TEST_F(ModbusMapExport, PdfHasAPageForEachImageWithItsRowsAndTheFindings) {
  Show();
  OverlapTheFirstRows();
  ExportTo(out / "map.pdf");
  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  const CliRun info = RunProgram("pdfinfo", {out / "map.pdf"});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  EXPECT_EQ(PageCount(out / "map.pdf"), 2);
  EXPECT_NE(info.out.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info.out;

  // Page numbers are text because they go to pdftotext as arguments, where -f and -l limit it to
  // one page. The clash is in the read table, yet it is expected on page 2, where the findings
  // stand with the write image.
  for (const auto& [page, expectedTexts] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"1",
            {"Modbus map of Plant", "BACnet type: BACnet/IP", "BACnet Read image", "Registers", "row 3",
             "Registers are counted from 0 in each image (register = byte / 2).", "Page 1 of 2"}},
           {"2", {"BACnet Write image", "write 1", "Real", "Findings", kOverlap.toStdString(), "Page 2 of 2"}}}) {
    const CliRun text = RunProgram("pdftotext", {"-f", page, "-l", page, "-layout", out / "map.pdf", "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const std::string& expected : expectedTexts) {
      EXPECT_NE(text.out.find(expected), std::string::npos) << "page " << page << ": " << expected << "\n" << text.out;
    }
  }
}

TEST_F(ModbusMapExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  Show();
  std::filesystem::create_directory(out / "taken.pdf");
  // Two ways to fail: a directory already has the file's name, or the target folder does not
  // exist.
  for (const std::string& path : {out / "taken.pdf", out / "missing/map.csv"}) {
    SCOPED_TRACE(path);
    messages.clear();
    kinds.clear();
    ExportTo(path);
    ASSERT_EQ(kinds, std::vector{ui::MessageKind::Error});
    EXPECT_TRUE(messages[0].startsWith("The map could not be exported: ")) << messages[0].toStdString();
  }
  // Only the directory made above may remain; a partly written or temporary file in the folder
  // would appear here.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(out.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"taken.pdf"});
  EXPECT_TRUE(window->isVisible());
}

TEST(ModbusMapPdf, ALongTableGoesOnOverPagesEachWithItsHeader) {
  AccessTables tables;
  for (int n = 1; n <= 200; ++n) tables.read[std::size_t(n - 1)] = ReadRow(n);
  const StringTable texts;
  const TempFolder out;
  const Outcome written =
      WriteModbusMapPdf(out / "long.pdf", BuildModbusMap(tables, texts), {"Big", "BACnet/IP", "2026-01-02"}, texts);
  ASSERT_TRUE(written.ok) << written.reason;
  const int pages = PageCount(out / "long.pdf");
  // 200 rows of the read table take several pages, its picture one more, the write image one.
  ASSERT_GE(pages, 5);
  // The page footer must agree with pdfinfo's count, so a total fixed before the table was fully
  // laid out would fail.
  const std::string total = std::to_string(pages);
  const CliRun second = RunProgram("pdftotext", {"-f", "2", "-l", "2", "-layout", out / "long.pdf", "-"});
  EXPECT_NE(second.out.find("Registers"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("Page 2 of " + total), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("Modbus map of Big"), std::string::npos) << "the title block is on the first page only";
}

}  // namespace
}  // namespace rudoridavu
