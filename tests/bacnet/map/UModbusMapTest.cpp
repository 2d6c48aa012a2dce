#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolTip>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "bacnet/AccessEditorFixture.h"
#include "bacnet/map/ModbusMap.h"
#include "bacnet/map/UModbusMapPdf.h"
#include "bacnet/map/UModbusMapPicture.h"
#include "bacnet/map/UModbusMapView.h"
#include "i18n/LanguageFile.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

using namespace test;

constexpr int kMapTab = 2;
const QString kOverlap = "Rows 1 and 2 of the read table share bytes 2 to 3.";

// The number after "Pages:" in pdfinfo's report, or -1.
int PageCount(const std::string& pdf) {
  const CliRun info = RunProgram("pdfinfo", {pdf});
  const std::size_t at = info.out.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
}

// Whether a page's text holds an image's picture: its left column numbers the
// lines by their first register, 0 to 1008, 16 to a line.
bool HoldsAPicture(const std::string& pageText) {
  std::istringstream lines(pageText);
  int expected = 0;
  for (std::string line; std::getline(lines, line) && expected <= 1008;) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && first == std::to_string(expected)) expected += 16;
  }
  return expected > 1008;
}

// A read row of the given place; a row that is not enabled keeps its place in the table, off the map.
BACnet_Read_Row Placed(int n, const char* position, const char* numByte, const char* startBit = "0",
                       const char* enable = "Y") {
  using R = BACnet_Read_Row;
  return RowWith(ReadRow(n),
                 {{&R::Position, position}, {&R::NumByte, numByte}, {&R::StartBit, startBit}, {&R::Enable, enable}});
}

// Three read rows four bytes apart and one write row; the test moves rows onto each other.
class ModbusMapInEditor : public AccessEditor {
 protected:
  ModbusMapInEditor() {
    for (int n = 1; n <= 3; ++n) tables.read[n - 1] = ReadRow(n);
    tables.write[0] = WriteRow(1);
    Save(tables);
  }

  void ShowMapTab() {
    QTabBar* tabs = window->PC_BACnet->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kMapTab).center());
    ASSERT_EQ(window->PC_BACnet->currentWidget(), window->MapView);
  }
  // Moves the second read row onto the last two bytes of the first, as a user types it.
  void OverlapTheFirstRows() { Type(window->ACG1, 1, kPosition, "2"); }

  QStringList FindingsShown() {
    QStringList shown;
    if (window->MapView->Findings->isHidden()) return shown;
    for (int i = 0; i < window->MapView->Findings->count(); ++i) shown << window->MapView->Findings->item(i)->text();
    return shown;
  }
  // The list line of a row of a table, or -1.
  int ListLine(AccessTable table, int row) {
    QAbstractItemModel* model = window->MapView->List->model();
    const QString tableName = ui::Q(texts[table == AccessTable::Read ? 606 : 607]);
    for (int line = 0; line < model->rowCount(); ++line) {
      if (model->index(line, 0).data().toString() == tableName && model->index(line, 1).data().toInt() == row) {
        return line;
      }
    }
    return -1;
  }
  void ShowImage(int image) {
    QTabBar* tabs = window->MapView->Images->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(image).center());
  }
  // True when the user sees the row's value in its picture's scroll area.
  bool RowInView(QScrollArea* scroll, TModbusMapPicture* picture, int row) {
    const std::optional<QPoint> centre = picture->RowCentre(row);
    return centre && picture->isVisible() &&
           scroll->viewport()->rect().contains(picture->mapTo(scroll->viewport(), *centre));
  }
  QString TipOver(TModbusMapPicture* picture, int row) {
    const std::optional<QPoint> centre = picture->RowCentre(row);
    if (!centre) return {};
    QHelpEvent hover(QEvent::ToolTip, *centre, picture->mapToGlobal(*centre));
    QApplication::sendEvent(picture, &hover);
    return QToolTip::text();
  }
  // Turns the mouse wheel up over the picture until it shows the first line.
  void WheelToTheTop(QScrollArea* scroll) {
    const QPointF at = scroll->viewport()->rect().center();
    for (int notch = 0; notch < 100 && scroll->verticalScrollBar()->value() > 0; ++notch) {
      QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(scroll->viewport(), &wheel);
    }
  }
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
  QAbstractItemModel* list = window->MapView->List->model();
  ASSERT_EQ(list->rowCount(), 4);
  const int second = ListLine(AccessTable::Read, 2);
  ASSERT_GE(second, 0);
  EXPECT_EQ(list->index(second, 2).data().toString(), "2-3") << "registers";
  EXPECT_EQ(list->index(second, 3).data().toString(), "4-7") << "bytes";
  EXPECT_EQ(window->MapView->ReadCaption->text(), "BACnet Read image: 12 of 2048 bytes used");

  window->PC_BACnet->setCurrentIndex(0);
  OverlapTheFirstRows();
  ShowMapTab();
  EXPECT_EQ(FindingsShown(), QStringList{kOverlap});
  EXPECT_EQ(list->index(ListLine(AccessTable::Read, 2), 3).data().toString(), "2-5");
  EXPECT_TRUE(list->index(ListLine(AccessTable::Read, 1), 0).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(list->index(ListLine(AccessTable::Read, 3), 0).data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(window->MapView->ReadCaption->text(), "BACnet Read image: 10 of 2048 bytes used");
}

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
  window->ACG1->setCurrentIndex(window->ACG1->Model()->index(2, kMnemonic));
  answerYes = false;
  Click(window->Btn_OK);
  EXPECT_EQ(messages, QStringList{kOverlap + "\n\nSave anyway?"});
  EXPECT_EQ(kinds, std::vector{ui::MessageKind::Question});
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(FileText(), before);
  ExpectRowShown(window->ACG1, 0);

  answerYes = true;
  Click(window->Btn_OK);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Saved().read[1].Position, "2");
}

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
  EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"... and 30 more.", "", "Save anyway?"}));
  EXPECT_EQ(lines.size(), 6 + 3);
  ExpectRowShown(window->ACG2, 0);
}

// Values that share bytes lie one above the other on the picture: each row's
// number stands whole on its own span, none over another, in smaller type (or
// narrower) only where a one-byte value is too narrow for it.
TEST_F(ModbusMapInEditor, ValuesThatShareBytesEachShowTheirRowNumber) {
  struct Case {
    const char* name;
    std::vector<BACnet_Read_Row> rows;  // from row 1
    std::vector<int> numbered;          // the rows the picture shows
  };
  std::vector<BACnet_Read_Row> nineAtOnePlace;
  for (int n = 1; n <= 9; ++n) nineAtOnePlace.push_back(Placed(n, "100", "4"));
  std::vector<BACnet_Read_Row> narrow;
  for (int n = 1; n <= 119; ++n) narrow.push_back(Placed(n, "0", "4", "0", "N"));
  const std::pair<int, const char*> oneByteAtByte6[] = {{120, "0"}, {121, "3"}, {122, "3"}};
  for (const auto& [n, startBit] : oneByteAtByte6) narrow.push_back(Placed(n, "6", "1", startBit));
  narrow.push_back(Placed(123, "7", "1"));
  narrow.push_back(Placed(124, "6", "2"));
  const Case cases[] = {
      {"overlap", {Placed(1, "0", "4"), Placed(2, "2", "4"), Placed(3, "8", "4")}, {1, 2, 3}},
      {"one value over two", {Placed(1, "0", "8"), Placed(2, "0", "2"), Placed(3, "4", "4")}, {1, 2, 3}},
      {"nine at one place", nineAtOnePlace, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"one-byte values", narrow, {120, 121, 122, 123, 124}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tables = AccessTables();
    std::ranges::copy(c.rows, tables.read.begin());
    Save(tables);
    Show();
    ShowMapTab();
    TModbusMapPicture* picture = window->MapView->ReadPicture;
    std::vector<int> numbered;
    for (const MapLabel& label : picture->Labels()) {
      SCOPED_TRACE(label.row);
      numbered.push_back(label.row);
      EXPECT_EQ(label.text, QString::number(label.row));
      EXPECT_EQ(picture->RowAt(label.box.center().toPoint()), label.row) << "the number stands on its own span";
      EXPECT_LE(QFontMetricsF(label.font).horizontalAdvance(label.text) * label.squeeze, label.box.width());
      EXPECT_GE(label.squeeze, 0.6) << "still readable";
      for (const MapLabel& other : picture->Labels()) {
        if (&other == &label) continue;
        EXPECT_FALSE(other.box.intersects(label.box)) << "row " << other.row;
      }
    }
    std::ranges::sort(numbered);
    EXPECT_EQ(numbered, c.numbered);
    window->hide();
  }
}

TEST_F(ModbusMapInEditor, HoveringASpanNamesTheRowsItClashesWith) {
  tables.read[0] = Placed(1, "0", "4");
  tables.read[1] = Placed(2, "2", "4");
  tables.read[2] = Placed(3, "4", "4");
  tables.read[3] = Placed(4, "12", "4");
  Save(tables);
  Show();
  ShowMapTab();
  const std::pair<int, QString> cases[] = {
      {1, "\nClashes with row 2"}, {2, "\nClashes with rows 1, 3"}, {3, "\nClashes with row 2"}, {4, "\nrow 4"}};
  for (const auto& [row, ending] : cases) {
    const QString tip = TipOver(window->MapView->ReadPicture, row);
    EXPECT_TRUE(tip.startsWith(QString("Row %1 of the read table").arg(row))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(ending)) << tip.toStdString();
  }
}

// Rows from register 500 on: the picture opens there, in a view at least half
// the tab's height, and keeps the user's place until the window closes.
TEST_F(ModbusMapInEditor, PictureOpensAtTheFirstUsedRegisterAndKeepsTheUsersPlaceWhileOpen) {
  for (int n = 1; n <= 3; ++n) tables.read[std::size_t(n - 1)] = Placed(n, std::to_string(996 + 4 * n).c_str(), "4");
  Save(tables);
  Show();
  ShowMapTab();
  TModbusMapView* view = window->MapView;
  EXPECT_TRUE(RowInView(view->ReadScroll, view->ReadPicture, 1)) << view->ReadScroll->verticalScrollBar()->value();
  EXPECT_GE(view->ReadPicture->visibleRegion().boundingRect().height(), view->height() / 2);

  WheelToTheTop(view->ReadScroll);
  ASSERT_EQ(view->ReadScroll->verticalScrollBar()->value(), 0);
  window->PC_BACnet->setCurrentIndex(0);
  Type(window->ACG1, 2, kMnemonic, "moved on");
  ShowMapTab();
  EXPECT_EQ(view->ReadScroll->verticalScrollBar()->value(), 0) << "the user's place while the window is open";

  answerYes = true;
  QTest::keyClick(window.get(), Qt::Key_Escape);
  ASSERT_FALSE(window->isVisible());
  Show();
  ShowMapTab();
  EXPECT_TRUE(RowInView(view->ReadScroll, view->ReadPicture, 1)) << "a new showing opens afresh";
}

TEST_F(ModbusMapInEditor, TheWriteImageIsOneClickAwayAndOpensAtItsFirstUsedRegister) {
  tables.write[0] = RowWith(WriteRow(1), {{&BACnet_Write_Row::Position, "1800"}});
  Save(tables);
  Show();
  ShowMapTab();
  TModbusMapView* view = window->MapView;
  EXPECT_EQ(view->Images->tabText(0), "BACnet Read");
  EXPECT_EQ(view->Images->tabText(1), "BACnet Write");
  EXPECT_TRUE(RowInView(view->ReadScroll, view->ReadPicture, 1));
  EXPECT_FALSE(view->WritePicture->isVisible());

  ShowImage(1);
  EXPECT_FALSE(view->ReadPicture->isVisible());
  EXPECT_EQ(view->WriteCaption->text(), "BACnet Write image: 4 of 2048 bytes used");
  ASSERT_TRUE(RowInView(view->WriteScroll, view->WritePicture, 1));
  QTest::mouseDClick(view->WritePicture, Qt::LeftButton, {}, *view->WritePicture->RowCentre(1));
  ExpectRowShown(window->ACG2, 0);
}

TEST_F(ModbusMapInEditor, AMapOfWriteRowsOnlyOpensOnTheWriteImage) {
  tables.read = AccessTables().read;
  Save(tables);
  Show();
  ShowMapTab();
  EXPECT_EQ(window->MapView->Images->currentIndex(), 1);
  EXPECT_TRUE(RowInView(window->MapView->WriteScroll, window->MapView->WritePicture, 1));
}

// "Export map..." with the file the test names in place of the user's choice.
class ModbusMapExport : public ModbusMapInEditor {
 protected:
  void ExportTo(const std::string& path) {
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
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    ::setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (was_) {
      ::setenv(name_, was_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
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
    messages.clear();
    {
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
    EXPECT_EQ(cli.exitCode, 1) << cli.err;
    EXPECT_EQ(ReadFile(out / "map.csv"), cli.out);
    EXPECT_NE(cli.out.find(std::string("table") + separator + "row" + separator), std::string::npos);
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

TEST_F(ModbusMapExport, TheProposedFileNameIsInTheLanguageInEffect) {
  const std::pair<const char*, const char*> languages[] = {
      {"English", "Plant Modbus map.csv"}, {"Deutsch", "Plant Modbus-Map.csv"}, {"Italiano", "Plant Mappa Modbus.csv"}};
  for (const auto& [language, name] : languages) {
    SCOPED_TRACE(language);
    std::string error;
    ASSERT_TRUE(
        LoadLanguageFile(texts, std::string(RUDORIDAVU_SOURCE_DIR) + "/resources/LANGUAGE/" + language + ".lng", error))
        << error;
    window->Set_Lang();
    Show();
    ExportTo(out / "map.csv");
    EXPECT_EQ(dialogStart, ui::Q(workspace.ActiveProjectDir + "/" + name));
    window->hide();
  }
}

TEST_F(ModbusMapExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  Show();
  std::filesystem::create_directory(out / "taken.pdf");
  for (const std::string& path : {out / "taken.pdf", out / "missing/map.csv"}) {
    SCOPED_TRACE(path);
    messages.clear();
    kinds.clear();
    ExportTo(path);
    ASSERT_EQ(kinds, std::vector{ui::MessageKind::Error});
    EXPECT_TRUE(messages[0].startsWith("The map could not be exported: ")) << messages[0].toStdString();
  }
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
  const std::string total = std::to_string(pages);
  const CliRun second = RunProgram("pdftotext", {"-f", "2", "-l", "2", "-layout", out / "long.pdf", "-"});
  EXPECT_NE(second.out.find("Registers"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("Page 2 of " + total), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("Modbus map of Big"), std::string::npos) << "the title block is on the first page only";
}

// Whatever page an image's picture lands on, its caption above it says whose
// image it is: here the read table's rows fill the pages before its picture.
TEST(ModbusMapPdf, EachPicturePageCarriesItsImagesCaption) {
  AccessTables tables;
  for (int n = 1; n <= 200; ++n) tables.read[std::size_t(n - 1)] = ReadRow(n);
  StringTable texts;
  texts.LoadDefaultTexts();
  const TempFolder out;
  const Outcome written =
      WriteModbusMapPdf(out / "long.pdf", BuildModbusMap(tables, texts), {"Big", "BACnet/IP", "2026-01-02"}, texts);
  ASSERT_TRUE(written.ok) << written.reason;
  const int pages = PageCount(out / "long.pdf");
  std::vector<std::string> captions;
  for (int page = 1; page <= pages; ++page) {
    const std::string number = std::to_string(page);
    const CliRun text = RunProgram("pdftotext", {"-f", number, "-l", number, "-layout", out / "long.pdf", "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    if (!HoldsAPicture(text.out)) continue;
    for (const char* caption : {"BACnet Read image: ", "BACnet Write image: "}) {
      if (text.out.find(caption) != std::string::npos) captions.push_back(caption);
    }
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"BACnet Read image: ", "BACnet Write image: "}));
}

}  // namespace
}  // namespace rudoridavu
