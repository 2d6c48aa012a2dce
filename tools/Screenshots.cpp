// Renders the windows as the README shows them: rudoridavu-screenshots OUTPUT_DIR [--language NAME]
// (another language than English writes NAME-suffixed pictures of the main window,
// the communication window and the access editor, e.g. main-window-de.png).
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/UApplicationWindows.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "bacnet/UBACnetAccess.h"
#include "bacnet/UImportEDEFile.h"
#include "comm/UParGen.h"
#include "i18n/LanguageCodes.h"
#include "i18n/StringTable.h"
#include "workspace/Workspace.h"

namespace {

// "main-window.png" as it is in English, "main-window-de.png" in German.
std::string PictureName(const std::string& name, const std::string& language) {
  if (language == "English") return name + ".png";
  const std::string_view code = rudoridavu::LocaleCodeOf(language);
  return name + "-" + (code.empty() ? language : std::string(code)) + ".png";
}

void Save(QWidget* window, const std::string& folder, const std::string& name) {
  window->show();
  QCoreApplication::processEvents();
  const std::string path = folder + "/" + name;
  if (!window->grab().save(QString::fromStdString(path))) std::cerr << "cannot write " << path << '\n';
  window->hide();
}

}  // namespace

int main(int argc, char** argv) {
  const bool languageGiven = argc == 4 && std::string(argv[2]) == "--language";
  if (argc != 2 && !languageGiven) {
    std::cerr << "usage: rudoridavu-screenshots OUTPUT_DIR [--language NAME]\n";
    return 64;
  }
  const std::string language = languageGiven ? argv[3] : "English";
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

  {
    rudoridavu::StringTable texts;
    rudoridavu::Workspace workspace(app);
    workspace.StartUp(texts);
    rudoridavu::ApplicationWindows windows(workspace, texts, {});
    Save(&windows.Main(), output, PictureName("main-window", language));
    Save(windows.Windows().newProject, output, PictureName("new-configuration", language));
    Save(windows.Windows().openConf, output, PictureName("open-configuration", language));
    Save(windows.Windows().softOptions, output, PictureName("software-options", language));
    // The offscreen screen is lower than a desktop's: show the window at its full size, as on a 1080-line screen.
    auto* parGen = static_cast<rudoridavu::TFParGen*>(windows.Windows().parGen);
    parGen->SetAvailableScreenHeight(1040);
    Save(parGen, output, PictureName("communication", language));
    auto* access = static_cast<rudoridavu::TFBACnetAccess*>(windows.Windows().accessEditor);
    Save(access, output, PictureName("access-editor", language));
    access->FImportEDEFile->EDE_File = RUDORIDAVU_SAMPLE_EDE;
    access->FImportEDEFile->App_BACnet_Type = 0;
    Save(access->FImportEDEFile, output, PictureName("ede-import", language));
    Save(windows.Windows().deviceUpdate, output, PictureName("device-update", language));
  }
  std::filesystem::remove_all(app);
  return 0;
}
