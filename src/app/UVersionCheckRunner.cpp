/*
 * Runs one version check on a worker thread and brings its result back through the owner's event
 * loop.
 */
#include "app/UVersionCheckRunner.h"

#include <QObject>
#include <QThread>
#include <memory>
#include <utility>

namespace rudoridavu {

VersionCheckRunner::VersionCheckRunner(QObject* owner, VersionCheck check) : owner_(owner), check_(std::move(check)) {}

VersionCheckRunner::~VersionCheckRunner() {
  if (thread_ == nullptr) return;
  thread_->wait();
  delete thread_;
}

void VersionCheckRunner::Start(std::function<void(const VersionCheckResult&)> done) {
  if (Running()) return;
  if (!check_) {
    done(VersionCheckResult{});
    return;
  }
  // The worker touches nothing but its own copies; the result waits in shared state.
  auto result = std::make_shared<VersionCheckResult>();
  thread_ = QThread::create([check = check_, result] { *result = RunVersionCheck(check); });
  QObject::connect(thread_, &QThread::finished, owner_, [this, result, done = std::move(done)] {
    // finished is emitted while the thread is still ending, hence the wait. thread_ is cleared
    // before done runs, so that done sees Running() as false and may start another check.
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    done(*result);
  });
  thread_->start();
}

}  // namespace rudoridavu
