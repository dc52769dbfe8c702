#pragma once
// Exact comparison with a checked-in picture under tests/engine/golden/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/image.h"

// TOYSHOP_UPDATE_GOLDEN=1 rewrites the picture instead; a mismatch saves this run's picture.
inline void expectGolden(const engine::Image& actual, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(TOYSHOP_SOURCE_DIR) / "tests" / "engine" / "golden" / name;
    if (std::getenv("TOYSHOP_UPDATE_GOLDEN")) {
        ASSERT_TRUE(actual.savePng(golden.string(), true));
        return;
    }
    engine::Image expected;
    ASSERT_TRUE(engine::Image::loadPng(golden.string(), expected)) << "no golden picture " << golden;
    if (expected == actual) return;
    const fs::path saved = fs::temp_directory_path() / ("actual_" + name);
    actual.savePng(saved.string(), true);
    ADD_FAILURE() << name << " differs from the golden picture; this run's picture is " << saved;
}
