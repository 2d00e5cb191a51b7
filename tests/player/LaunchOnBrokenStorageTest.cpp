#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/StorageFaults.h"
#include "Classes/GameDirector.h"
#include "Classes/PendingPurchases.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/Services/TessaraProduct.h"
#include "Classes/Services/TessaraProductMessage.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EncryptedDatabase.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

using Fault = StorageFaults::Fault;

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A whole launch, from the very first use of the store, on a storage or a package that is broken
// from the start. Each case is a process of its own, so the store is opened under its conditions.
struct Launch {
    const char* what;
    Fault fault;
    // Damages the package's catalogue (a copy of the built resources); null: the package is sound.
    std::function<void(const std::string& catalogue)> damageCatalogue;
    // Writes the player's damaged save file; null: she has none yet.
    std::function<void(const std::string& save)> damageSave;
    const char* notice;  // the one message she is shown
    bool plays;          // the game goes on to the street
};

void PrintTo(const Launch& launch, std::ostream* out) { *out << launch.what; }

class LaunchOnBrokenStorageTest : public ::testing::TestWithParam<Launch> {};

// The built resources, but for a catalogue file of the test's own.
std::string packageWithOwnCatalogue(const std::string& directory) {
    std::string root = directory + "package";
    fs::create_directories(root + "/database");
    for (const auto& entry : fs::directory_iterator(QUILLORA_BUILD_RESOURCES_DIR))
        if (entry.path().filename() != "database")
            fs::create_directory_symlink(entry.path(), root + "/" + entry.path().filename().string());
    fs::copy_file(std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/database/dynamic_table.se",
                  root + "/database/dynamic_table.se");
    fs::copy_file(std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/database/static_table.se",
                  root + "/database/static_table.se");
    return root;
}

// A save holding a profile of 42 coins.
bool writeReturningPlayersSave(const std::string& path) {
    return testsupport::writeEncryptedDatabase(
        path, std::string(testsupport::kMetadataSchema) +
                  " INSERT INTO metadata (key, value_text) VALUES ('myProfile', '%7b%22coin%22%3a42%7d');");
}

// Runs in the child process; exits 0 when every check held.
void launchAndCheck(const Launch& launch) {
    testsupport::TemporaryDirectory directory;
    std::string root = QUILLORA_BUILD_RESOURCES_DIR;
    const std::string files = directory.path() + "files";
    const std::string save = files + "/database/dynamic_table.se";
    if (launch.damageCatalogue) {
        root = packageWithOwnCatalogue(directory.path());
        launch.damageCatalogue(root + "/database/static_table.se");
        // A returning player's save, which must come through untouched.
        ASSERT_TRUE(writeReturningPlayersSave(save));
    }
    if (launch.damageSave) launch.damageSave(save);
    const std::vector<char> saveBefore = bytesOf(save);
    qe::FileUtils::getInstance().setResourceRoot(root);
    qe::FileUtils::getInstance().setWritablePath(files);
    qe::Clock::setManual(1767225600);
    StorageFaults::set(launch.fault);

    {
        qtest::ExpectMessageBox told(LocalizedString("data_notice_title"), LocalizedString(launch.notice), 1);
        EXPECT_EQ(GameDirector::getInstance()->runStartUpLoading(), launch.plays);
    }
    if (launch.plays) {
        PlayerProfile* profile = PlayerProfile::shareInstance();
        EXPECT_EQ(profile->getLevel(), 1);
        EXPECT_EQ(profile->getCoin(), 15000);
        // Dressed from the packaged catalogue.
        EXPECT_EQ(profile->getEquipAvatarItems()->count(), 7u);
        for (int i = 0; i < 5; ++i) profile->saveChanges();
    }
    if (launch.damageSave) {
        // Kept aside byte for byte; the fresh store is not a first run's, so no welcome bonus.
        const std::string copy = save + ".damaged-1767225600";
        EXPECT_EQ(bytesOf(copy), saveBefore);
        EXPECT_EQ(DBManager::shareInstance()->getInt64FromKey("welcomebonus_start"), nullptr);
        EXPECT_FALSE(GameDirector::getInstance()->checkDoubleRewardEnable());
    }
    if (!launch.plays) {
        EXPECT_EQ(bytesOf(save), saveBefore);
        EXPECT_FALSE(fs::exists(PendingPurchases::journalPath()));
    }
    int asserts = 0, notices = 0;
    for (const auto& box : qe::MessageBox::log()) {
        asserts += box.title == "Assert error";
        notices += box.title == LocalizedString("data_notice_title");
    }
    EXPECT_EQ(asserts, 0);
    EXPECT_EQ(notices, 1);
    ASSERT_FALSE(qe::MessageBox::log().empty());
    EXPECT_EQ(qe::MessageBox::log().back().text, LocalizedString(launch.notice));
    StorageFaults::set(Fault::None);
    PlayerProfile::purgeInstance();
    qe::AutoreleasePool::getInstance().drain();
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST_P(LaunchOnBrokenStorageTest, ShowsOneMessageAndLosesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(launchAndCheck(GetParam()), ::testing::ExitedWithCode(0), "");
}

void flipByte(const std::string& path, size_t offset) {
    std::vector<char> bytes = bytesOf(path);
    bytes.at(offset) = static_cast<char>(bytes.at(offset) ^ 0x21);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchOnBrokenStorageTest,
    ::testing::Values(
        Launch{"ReadOnlyStorage", Fault::ReadOnly, nullptr, nullptr, "data_cannot_save_text", true},
        Launch{"FullDisk", Fault::DiskFull, nullptr, nullptr, "data_cannot_save_text", true},
        Launch{"CatalogueWithAFlippedByte", Fault::None, [](const std::string& path) { flipByte(path, 150000); },
               nullptr, "data_catalogue_damaged_text", false},
        Launch{"CatalogueCutShort", Fault::None, [](const std::string& path) { fs::resize_file(path, 40000); }, nullptr,
               "data_catalogue_damaged_text", false},
        Launch{"CatalogueMissing", Fault::None, [](const std::string& path) { fs::remove(path); }, nullptr,
               "data_catalogue_damaged_text", false},
        Launch{"SaveFileWithAnotherKey", Fault::None, nullptr,
               [](const std::string& path) {
                   ASSERT_TRUE(testsupport::writeEncryptedDatabase(path, testsupport::kMetadataSchema, "another key"));
               },
               "data_save_damaged_kept_text", true},
        Launch{"SaveFileWithAFlippedByte", Fault::None, nullptr,
               [](const std::string& path) {
                   ASSERT_TRUE(writeReturningPlayersSave(path));
                   flipByte(path, 1500);
               },
               "data_save_damaged_kept_text", true}),
    [](const ::testing::TestParamInfo<Launch>& info) { return std::string(info.param.what); });

// Two launches on the same files, each a process of its own: the first on a damaged catalogue,
// where a purchase arrives, the second on a sound one. The files live in a directory the parent
// makes and hands down (the child runs the test again from its start).
void launchOn(const std::string& root, const std::string& directory) {
    qe::FileUtils::getInstance().setResourceRoot(root);
    qe::FileUtils::getInstance().setWritablePath(directory + "files");
    qe::Clock::setManual(1767225600);
}

void deliverGems(int quantity) {
    TessaraProductMessage* message = TessaraProductMessage::create();
    message->setSource(qe::String::create("promo"));
    TessaraProduct* product = TessaraProduct::create();
    product->setProductID(qe::String::create("Cash"));
    message->setProduct(product);
    message->setQuantity(quantity);
    TessaraCaller::postNotification(TESSARA_PRODUCT_MESSAGE_DID_RECEIVE_NOTIFICATION, message);
}

void exitWithResult() {
    PlayerProfile::purgeInstance();
    qe::AutoreleasePool::getInstance().drain();
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST(LaunchAfterADamagedCatalogue, APurchaseDeliveredMeanwhileIsCreditedByTheNextLaunch) {
    static testsupport::TemporaryDirectory parentDirectory;
    setenv("QUILLORA_TEST_LAUNCH_DIR", parentDirectory.path().c_str(), 0);
    const std::string directory = getenv("QUILLORA_TEST_LAUNCH_DIR");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string root = packageWithOwnCatalogue(directory);
            ASSERT_TRUE(writeReturningPlayersSave(directory + "files/database/dynamic_table.se"));
            fs::resize_file(root + "/database/static_table.se", 40000);
            launchOn(root, directory);
            {
                qtest::ExpectMessageBox told(LocalizedString("data_notice_title"),
                                             LocalizedString("data_catalogue_damaged_text"), 1);
                EXPECT_FALSE(GameDirector::getInstance()->runStartUpLoading());
            }
            deliverGems(30);
            EXPECT_TRUE(fs::exists(PendingPurchases::journalPath()));
            exitWithResult();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            launchOn(QUILLORA_BUILD_RESOURCES_DIR, directory);
            EXPECT_TRUE(GameDirector::getInstance()->runStartUpLoading());
            PlayerProfile* profile = PlayerProfile::shareInstance();
            EXPECT_EQ(profile->getCoin(), 42);
            EXPECT_EQ(profile->getGem(), 30);
            exitWithResult();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
