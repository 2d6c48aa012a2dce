#pragma once

#include <memory>

#include "app/URudoridavueFirmWare.h"
#include "i18n/StringTable.h"
#include "workspace/Workspace.h"

namespace rudoridavu {

// Every window of the configurator, created once in the order the start-up
// needs: the main window first, then the windows it shows.
class ApplicationWindows {
 public:
  ApplicationWindows(Workspace& workspace, StringTable& texts, MainWindowServices services);
  ~ApplicationWindows();
  ApplicationWindows(const ApplicationWindows&) = delete;
  ApplicationWindows& operator=(const ApplicationWindows&) = delete;

  TFRudoridavueFirmWare& Main() { return *main_; }

  // Puts the main window in the middle of its screen and shows it; once the
  // event loop runs, the start-up's notices follow as warnings centred on it.
  void ShowMainWindow(const StartUpReport& report);
  const StepWindows& Windows() const { return windows_; }

 private:
  std::unique_ptr<TFRudoridavueFirmWare> main_;
  StepWindows windows_;
};

// The real services: the version query over HTTP, the system's URL handler,
// and the update tool started and waited for with a notice on screen in the
// language of texts.
MainWindowServices SystemServices(const StringTable& texts);

}  // namespace rudoridavu
