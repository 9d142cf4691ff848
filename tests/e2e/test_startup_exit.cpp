// The real program's start-up endings: fatal set-up failures end with status 101 and their fixed
// message on standard error, in the order the set-up meets them.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>

#include "support/fifo.hpp"
#include "support/program_process.hpp"
#include "support/temp_dir.hpp"

using dosario::test::TempDir;

namespace {

// Runs the built program as a separate process and judges it by its exit status and standard
// error. Each test writes a settings file into its own temporary folder, passes that folder as
// DOSARIO_CONFIG_DIR and gets an Outcome back from run_dosario. The first two tests both name an
// absent database and differ in the model cache, so the message shows which step is reached first.
struct Outcome {
    int status = -1;
    std::string stderr_text;
};

/// Runs the program with a clean environment plus `env` (and the sanitizers' settings),
/// capturing standard error.
Outcome run_dosario(const std::vector<std::string>& env, const TempDir& tmp) {
    std::string cmd = "env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen";
    // Each setting is wrapped in single quotes so that the shell passes spaces through; a value
    // must not contain a single quote itself.
    for (const auto& e : dosario::test::sanitizer_environment()) cmd += " '" + e + "'";
    for (const auto& e : env) cmd += " '" + e + "'";
    // If the program is still running after 60 seconds, timeout ends it and exits with 124, so a
    // hang fails the check for 101 instead of blocking the test.
    cmd += " timeout 60 " + std::string(DOSARIO_BINARY_DIR) + "/dosario >/dev/null 2>" +
           (tmp / "stderr").string();
    const int raw = std::system(cmd.c_str());
    Outcome o;
    // std::system gives a wait status, not the exit code: on Linux, exit code 101 arrives as 25856
    // (101 * 256) and WEXITSTATUS turns it back. An abnormal end gives -1.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.stderr_text = dosario::test::read_file(tmp / "stderr");
    return o;
}

void write_settings(const TempDir& tmp, const std::string& db_path) {
    dosario::test::write_file(tmp / "config.yaml",
                              "application:\n  url: http://127.0.0.1:9/\n"
                              "  pharmacy_id: 5f0c6a8e-3b1d-4c2a-9e7f-0a1b2c3d4e5f\n"
                              "  request_timeout_millis: 500\n  prescription_db_path: " +
                                  db_path + "\n");
}

}  // namespace

TEST(StartupExit, MissingDatabaseIsFatalAfterTheModelsLoad) {
    TempDir tmp;
    write_settings(tmp, (tmp / "absent.db").string());
    const auto o = run_dosario(
        {"HOME=" + tmp.path().string(), "DOSARIO_CONFIG_DIR=" + tmp.path().string(),
         "HF_HOME=" + std::string(DOSARIO_BINARY_DIR) + "/models/hf", "HF_HUB_OFFLINE=1"},
        tmp);
    EXPECT_EQ(o.status, 101) << o.stderr_text;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with this message and nothing was printed before it.
    EXPECT_EQ(o.stderr_text.rfind(
                  "Failed to open prescription database. Ensure the database exists at the "
                  "configured path.: ",
                  0),
              0u)
        << o.stderr_text;
    EXPECT_FALSE(std::filesystem::exists(tmp / "absent.db")) << "the database is never created";
}

TEST(StartupExit, MissingModelsAreFatalBeforeTheDatabaseIsOpened) {
    TempDir tmp;
    write_settings(tmp, (tmp / "absent.db").string());
    // The cache folder is never made and the hub is set offline, so no model can be found. The
    // database is absent too, yet the message must be about the service.
    const auto o =
        run_dosario({"HOME=" + tmp.path().string(), "DOSARIO_CONFIG_DIR=" + tmp.path().string(),
                     "HF_HOME=" + (tmp / "empty-cache").string(), "HF_HUB_OFFLINE=1"},
                    tmp);
    EXPECT_EQ(o.status, 101) << o.stderr_text;
    EXPECT_EQ(o.stderr_text.rfind("Failed to initialize BiometricService", 0), 0u) << o.stderr_text;
}

// A database path that names no regular file ends the start at once, saying what is there: a
// FIFO there once held the program for ever, with no window and no message.
TEST(StartupExit, ADatabasePathThatIsNoRegularFileIsFatalAndSaysWhatItIs) {
    TempDir tmp;
    ASSERT_TRUE(dosario::test::make_fifo(tmp / "fifo.db"));
    std::filesystem::create_directory(tmp / "folder.db");
    const std::pair<std::string, const char*> cases[] = {
        {(tmp / "fifo.db").string(), "a FIFO"},
        {(tmp / "folder.db").string(), "a folder"},
        {"/dev/null", "a device"},
    };
    for (const auto& [path, kind] : cases) {
        write_settings(tmp, path);
        const auto o = run_dosario(
            {"HOME=" + tmp.path().string(), "DOSARIO_CONFIG_DIR=" + tmp.path().string(),
             "HF_HOME=" + std::string(DOSARIO_BINARY_DIR) + "/models/hf", "HF_HUB_OFFLINE=1"},
            tmp);
        EXPECT_EQ(o.status, 101) << path << ": " << o.stderr_text;
        // The closing newline is part of the match, so the sentence must end right after the kind.
        EXPECT_NE(o.stderr_text.find("Failed to open prescription database. Ensure the database "
                                     "exists at the configured path.: cannot open " +
                                     path + " read-only: it is " + kind + ", not a regular file\n"),
                  std::string::npos)
            << o.stderr_text;
    }
}
