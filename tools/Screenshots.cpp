// Renders the windows as the README shows them: rudoridavu-screenshots OUTPUT_DIR [--language NAME]
// (in another language than English the pictures are named with its code: main-window-de.png).
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QProcess>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "app/UApplicationWindows.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/ede/UImportEDEFile.h"
#include "bacnet/map/ModbusMap.h"
#include "bacnet/map/UModbusMapPdf.h"
#include "i18n/LanguageCodes.h"
#include "i18n/StringTable.h"
#include "ui/WindowPlacement.h"
#include "workspace/Workspace.h"

namespace {

// "main-window" as it is in English, "main-window-de" in German.
std::string PictureStem(const std::string& name, const std::string& language) {
  if (language == "English") return name;
  const std::string_view code = rudoridavu::LocaleCodeOf(language);
  return name + "-" + (code.empty() ? language : std::string(code));
}

// Shows the window, lets prepare set it up as the picture needs, grabs it and hides it.
void Save(QWidget* window, const std::string& folder, const std::string& name,
          const std::function<void()>& prepare = {}) {
  window->show();
  if (prepare) prepare();
  QCoreApplication::processEvents();
  const std::string path = folder + "/" + name;
  if (!window->grab().save(QString::fromStdString(path))) std::cerr << "cannot write " << path << '\n';
  window->hide();
}

void MoveSecondReadRowOntoTheFirst(const std::string& accessFile) {
  std::ifstream in(accessFile, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("Position=\"4\"");
  if (at == std::string::npos) return;
  text.replace(at, 12, "Position=\"2\"");
  std::ofstream(accessFile, std::ios::binary) << text;
}

// The exported document's first page as the README shows it: base.png, by pdftoppm (poppler-utils).
void RenderFirstPdfPage(const rudoridavu::ModbusMap& map, const rudoridavu::StringTable& texts,
                        const std::string& base) {
  const std::string pdf = base + ".pdf";
  const rudoridavu::Outcome written =
      rudoridavu::WriteModbusMapPdf(pdf, map, {"Sample", "BACnet/IP", "2026-12-16"}, texts);
  if (!written.ok) {
    std::cerr << written.reason << '\n';
    return;
  }
  const int exitCode =
      QProcess::execute(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                         QString::fromStdString(pdf), QString::fromStdString(base)});
  if (exitCode != 0) std::cerr << "pdftoppm could not render " << pdf << '\n';
  std::filesystem::remove(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  const bool languageGiven = argc == 4 && std::string(argv[2]) == "--language";
  if (argc != 2 && !languageGiven) {
    std::cerr << "usage: rudoridavu-screenshots OUTPUT_DIR [--language NAME]\n";
    return 64;
  }
  const std::string language = languageGiven ? argv[3] : "English";
  auto picture = [&language](const std::string& name) { return PictureStem(name, language) + ".png"; };
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::string output = argv[1];

  // A throw-away application folder holding the sample configuration, opened.
  std::string pattern = (std::filesystem::temp_directory_path() / "rudoridavu-shots-XXXXXX").string();
  const std::string app = ::mkdtemp(pattern.data());
  std::filesystem::create_directories(app + "/PROJECTS");
  std::filesystem::copy(RUDORIDAVU_SAMPLE, app + "/PROJECTS/Sample", std::filesystem::copy_options::recursive);
  // The shipped language files, beside the sample in the resources.
  std::filesystem::copy(std::filesystem::path(RUDORIDAVU_SAMPLE).parent_path() / "LANGUAGE", app + "/LANGUAGE");
  std::ofstream(app + "/Rudoridavu.xml")
      << "<Conf_Settings><lastproj><projectname>Sample</projectname></lastproj><lastlang><language>" << language
      << "</language></lastlang></Conf_Settings>";

  // The offscreen screen is smaller than a desktop's: the windows take their sizes as on a 1080-line screen.
  rudoridavu::ui::SetScreenAreaStandIn(QRect(0, 0, 1920, 1040));
  {
    rudoridavu::StringTable texts;
    rudoridavu::Workspace workspace(app);
    workspace.StartUp(texts);
    rudoridavu::ApplicationWindows windows(workspace, texts, {});
    Save(&windows.Main(), output, picture("main-window"));
    Save(windows.Windows().newProject, output, picture("new-configuration"));
    Save(windows.Windows().openConf, output, picture("open-configuration"));
    Save(windows.Windows().softOptions, output, picture("software-options"));
    Save(windows.Windows().parGen, output, picture("communication"));
    auto* access = static_cast<rudoridavu::TFBACnetAccess*>(windows.Windows().accessEditor);
    Save(access, output, picture("access-editor"));
    // The map of a copy of the sample whose second read row was moved onto the first, so that a clash shows.
    MoveSecondReadRowOntoTheFirst(workspace.BACnetAccessPath());
    Save(access, output, picture("modbus-map"), [access] {
      access->resize(1305, 620);
      access->PC_BACnet->setCurrentIndex(2);
    });
    RenderFirstPdfPage(rudoridavu::BuildModbusMap(access->Tables, texts), texts,
                       output + "/" + PictureStem("modbus-map-pdf", language));
    access->FImportEDEFile->EDE_File = RUDORIDAVU_SAMPLE_EDE;
    access->FImportEDEFile->App_BACnet_Type = 0;
    Save(access->FImportEDEFile, output, picture("ede-import"));
    Save(windows.Windows().deviceUpdate, output, picture("device-update"));
  }
  std::filesystem::remove_all(app);
  return 0;
}
