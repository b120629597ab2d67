#include "langdata/data_location.h"

#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <fstream>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

namespace fs = std::filesystem;

// A scratch prefix laid out as an installation: bin/ and share/lorvex/,
// plus a directory elsewhere for the configured data directory.
class DataLocationTest : public ::testing::Test {
protected:
    DataLocationTest() {
        for (const fs::path& d : {bin(), shared(), configured()}) fs::create_directories(d);
    }
    fs::path bin() const { return prefix.path() / "bin"; }
    fs::path shared() const { return prefix.path() / "share" / "lorvex"; }
    fs::path configured() const { return prefix.path() / "opt" / "lorvex"; }
    void fill(const fs::path& dir) const { std::ofstream(dataFilePath(dir, gbk::kEntityFile)) << "x"; }

    testing::ScratchDir prefix;
};

TEST_F(DataLocationTest, DataBesideTheExecutableComesFirst) {
    fill(bin());
    fill(shared());
    fill(configured());
    EXPECT_EQ(locateDataDirectory(bin(), configured()), bin());
}

TEST_F(DataLocationTest, AnInstalledProgramFindsItsShareDirectory) {
    fill(shared());
    fill(configured());
    EXPECT_EQ(locateDataDirectory(bin(), configured()), shared());
}

TEST_F(DataLocationTest, TheConfiguredDirectoryIsTheLastPlaceLooked) {
    fill(configured());
    EXPECT_EQ(locateDataDirectory(bin(), configured()), configured());
    // Other files beside the executable do not make it a data directory.
    std::ofstream(bin() / "lorvex-preview.html") << "<p>";
    EXPECT_EQ(locateDataDirectory(bin(), configured()), configured());
}

TEST_F(DataLocationTest, WithoutDataAnywhereTheExecutablesDirectoryIsUsed) {
    EXPECT_EQ(locateDataDirectory(bin(), configured()), bin());
    EXPECT_EQ(locateDataDirectory(bin(), fs::path()), bin());
}

}  // namespace
}  // namespace lorvex
