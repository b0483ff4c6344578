#pragma once
// The settings window's plain steps on a fresh shared state, settings in memory and a scratch log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/program_context.h"
#include "app/core/shared_state.h"
#include "tests/support/fake_settings_store.h"
#include "tests/support/temporary_log.h"

namespace corvane::testing {

class SettingsStepsTest : public ::testing::Test {
 protected:
  using Writes = std::vector<std::pair<std::string, std::string>>;

  // The application key's writes, in order.
  Writes WritesMade() const {
    Writes writes;
    for (const FakeSettingsStore::Write& write : store_.writes()) {
      EXPECT_EQ(write.key, SettingsKey::Application) << write.name;
      writes.emplace_back(write.name, write.text);
    }
    return writes;
  }

  FakeSettingsStore store_;
  TemporaryLog log_;
  int language_ = 0;
  ProgramContext context_{log_.log(), store_, language_, {}, {}, {}};
  std::unique_ptr<SharedState> state_ = InitializeSharedState();
};

}  // namespace corvane::testing
