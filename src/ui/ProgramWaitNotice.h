#pragma once

#include <string>
#include <vector>

#include "platform/ProgramStart.h"

class QString;
class QWidget;

namespace rudoridavu::ui {

// Starts a program and waits for it to end (at most 150 s, then it is left
// running). Meanwhile a modal notice says that the configurator is waiting for
// it (waitText): the windows keep painting but take no input. The handle tells how it went.
ProgramWait StartProgramShowingNotice(QWidget* parent, const QString& waitText, const std::string& program,
                                      const std::vector<std::string>& arguments, int tipo);

// As above with the clock the wait is measured by, for tests.
ProgramWait StartProgramShowingNotice(QWidget* parent, const QString& waitText, const std::string& program,
                                      const std::vector<std::string>& arguments, int tipo, Clock& clock);

}  // namespace rudoridavu::ui
