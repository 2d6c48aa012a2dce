#include "ui/ProgramWaitNotice.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/ProgramStart.h"
#include "ui/UiStyle.h"

namespace rudoridavu::ui {
namespace {

// A notice the user cannot close: it goes away when the wait is over.
class WaitNotice : public QDialog {
 public:
  WaitNotice(QWidget* parent, const QString& waitText)
      : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ProgramWaitNotice"));
    ApplyWindowStyle(this);
    setWindowTitle(parent != nullptr ? parent->window()->windowTitle() : QString());
    setModal(true);
    auto* text = new QLabel(waitText, this);
    text->setObjectName(QStringLiteral("L_Waiting"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(text);
  }

 protected:
  void reject() override {}  // Escape and the close button do nothing while the tool runs
};

}  // namespace

ProgramWait StartProgramShowingNotice(QWidget* parent, const QString& waitText, const std::string& program,
                                      const std::vector<std::string>& arguments, int tipo, Clock& clock) {
  WaitNotice notice(parent, waitText);
  notice.show();
  QCoreApplication::processEvents();
  // Paint and timer events keep flowing; the modal notice keeps input away from the other windows.
  ProgramWait started = Start_Program(program, arguments, static_cast<std::uint8_t>(tipo), clock,
                                      [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); });
  notice.hide();
  return started;
}

ProgramWait StartProgramShowingNotice(QWidget* parent, const QString& waitText, const std::string& program,
                                      const std::vector<std::string>& arguments, int tipo) {
  SteadyClock clock;
  return StartProgramShowingNotice(parent, waitText, program, arguments, tipo, clock);
}

}  // namespace rudoridavu::ui
