#pragma once

#include <memory>

#include "app/URudoridavueFirmWare.h"
#include "app/Workspace.h"
#include "i18n/StringTable.h"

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
