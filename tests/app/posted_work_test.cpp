/*
 * Checks that PostedWork queues work for the receiver's own thread and drops it with the receiver.
 */
#include "app/windows/posted_work.h"

#include <gtest/gtest.h>
#include <QThread>
#include <memory>
#include <thread>

#include "tests/app/qt_test_application.h"

namespace corvane {
namespace {

TEST(PostedWork, WorkPostedFromAnotherThreadRunsLaterOnTheReceiversThread) {
  testing::EnsureQtApplication();
  PostedWork receiver;
  QThread* ranOn = nullptr;
  // The join comes before the checks, so Post has returned and a null ranOn means queued, not
  // late.
  std::thread([&] { receiver.Post([&] { ranOn = QThread::currentThread(); }); }).join();
  EXPECT_EQ(ranOn, nullptr) << "ran before the event loop came round";
  EXPECT_TRUE(testing::ProcessEventsUntil([&] { return ranOn != nullptr; }, 2000));
  EXPECT_EQ(ranOn, receiver.thread());
}

TEST(PostedWork, WorkStillQueuedWhenTheReceiverGoesIsDropped) {
  testing::EnsureQtApplication();
  bool ran = false;
  auto receiver = std::make_unique<PostedWork>();
  receiver->Post([&] { ran = true; });
  receiver.reset();
  // The condition never holds, so events run for the full 50 ms.
  testing::ProcessEventsUntil([] { return false; }, 50);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace corvane
