// Start-up with a model missing from the cache and no network: the program ends with the fixed
// message before it shows a window.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "support/temp_dir.hpp"

using dosario::test::TempDir;

TEST(BiometricStartup, MissingModelEndsTheProgram) {
    TempDir dir;
    dosario::test::write_file(dir / "config.yaml",
                              "application:\n  url: http://127.0.0.1:9/\n"
                              "  pharmacy_id: 6f1c2a4e-8b3d-4c5e-9f70-112233445566\n"
                              "  request_timeout_millis: '1000'\n"
                              "  prescription_db_path: " +
                                  (dir / "missing.db").string() + "\n");
    const std::string cmd =
        "env DOSARIO_CONFIG_DIR='" + dir.path().string() + "' HF_HOME='" + (dir / "hf").string() +
        "' HF_HUB_CACHE= HF_HUB_OFFLINE=1 HF_ENDPOINT=http://127.0.0.1:9 "
        "QT_QPA_PLATFORM=offscreen '" DOSARIO_BINARY_DIR "/dosario' 2>&1 >/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p) != nullptr) err += buf;
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 101);
    EXPECT_TRUE(err.starts_with("Failed to initialize BiometricService: ")) << err;
    EXPECT_NE(err.find("34g_gnkps.onnx"), std::string::npos) << err;
}
