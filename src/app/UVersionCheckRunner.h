#pragma once

#include <functional>

#include "app/VersionCheck.h"

class QObject;
class QThread;

namespace rudoridavu {

// Runs the version check off the UI thread for a window, one check at a time,
// and hands the result back on the window's thread. The check may wait for
// the network's time-out; the window keeps working meanwhile.
class VersionCheckRunner {
 public:
  // owner is the window the results go to; check may be empty (no network
  // services), and every check then answers at once: no newer version.
  VersionCheckRunner(QObject* owner, VersionCheck check);
  // A check still asking the maker's site must end before its thread object goes.
  ~VersionCheckRunner();
  VersionCheckRunner(const VersionCheckRunner&) = delete;
  VersionCheckRunner& operator=(const VersionCheckRunner&) = delete;

  bool Running() const { return thread_ != nullptr; }

  // Starts a check unless one is running. done gets its result on the owner's
  // thread; an exception thrown by the check arrives as a failed check with its
  // text (RunVersionCheck).
  void Start(std::function<void(const VersionCheckResult&)> done);

 private:
  QObject* owner_;
  VersionCheck check_;
  QThread* thread_ = nullptr;
};

}  // namespace rudoridavu
