// A test that starts from, and leaves behind, a freshly constructed application state, so tests
// that share one process never see each other's documents.
#pragma once

#include <gtest/gtest.h>

#include "scene/appState.h"

namespace bh {

class AppStateTest : public testing::Test {
protected:
    void SetUp() override { appState = AppState(); }
    void TearDown() override { appState = AppState(); }
};

}  // namespace bh
