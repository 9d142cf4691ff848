// Settings file: the forms accepted on reading, the exact layout on writing, the folder rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/biometrics/face_template.hpp"
#include "gui/configuration.hpp"
#include "gui/passkey/key_store.hpp"
#include "gui/regular_file.hpp"
#include "support/fifo.hpp"
#include "support/file_size_limit.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using namespace dosario::gui;
namespace fs = std::filesystem;
using dosario::test::ScopedEnv;
using dosario::test::TempDir;

namespace {

constexpr const char* kId = "6f1c2a4e-8b3d-4c5e-9f70-112233445566";

std::string settings_yaml(const std::string& timeout_line, const std::string& id_line = "") {
    return std::string("application:\n  url: http://10.0.0.5:9000/\n") +
           (id_line.empty() ? std::string("  pharmacy_id: ") + kId + "\n" : id_line + "\n") +
           timeout_line + "\n  prescription_db_path: /data/prescriptions.db\n";
}

/// Settings that a save writes over an unreadable file.
Settings sample_settings() {
    Settings s;
    s.application.url = "http://localhost:9000/";
    s.application.pharmacy_id = *Uuid::parse(kId);
    s.application.prescription_db_path = "/data/p.db";
    return s;
}

/// The files kept beside the settings file in `dir` ("config.yaml.unreadable-…").
std::vector<fs::path> kept_files(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().starts_with("config.yaml.unreadable-")) {
            kept.push_back(e.path());
        }
    }
    return kept;
}

}  // namespace

TEST(Configuration, TimeoutForms) {
    struct Case {
        const char* line;
        long long ms;  // -1: the load fails
    };
    const Case cases[] = {
        {"  request_timeout_millis: 5000", 5000},
        {"  request_timeout_millis: '5000'", 5000},
        {"  request_timeout_millis: 5000.0", 5000},
        {"  request_timeout_millis: +250", 250},
        {"  request_timeout_millis: 5.5", -1},
        {"  request_timeout_millis: -1", -1},
        {"  request_timeout_millis: abc", -1},
        {"  request_timeout_millis:", -1},
        {"  request_timeout_millis: ''", -1},
        {"  request_timeout_millis: '5 000'", -1},
        {"  request_timeout_millis: 99999999999999999999", -1},
        // The HTTP library's limits hold no more than 2^31 - 1 ms; past that every request
        // would fail at once.
        {"  request_timeout_millis: 2147483647", 2147483647},
        {"  request_timeout_millis: 2147483648", -1},
        {"  request_timeout_millis: 9223372036854775807", -1},
        // The HTTP library takes 0 as no time limit: the shortest is 1 ms, in every form.
        {"  request_timeout_millis: 1", 1},
        {"  request_timeout_millis: '1'", 1},
        {"  request_timeout_millis: 0", -1},
        {"  request_timeout_millis: '0'", -1},
        {"  request_timeout_millis: -0", -1},
        {"  request_timeout_millis: '+0'", -1},
        {"  request_timeout_millis: 0000", -1},
        {"  request_timeout_millis: 0.0", -1},
        // A plain YAML integer is read by its value, in any of its bases; quoted, it is text.
        {"  request_timeout_millis: 0x10", 16},
        {"  request_timeout_millis: 0o20", 16},
        {"  request_timeout_millis: '0x10'", -1},
    };
    for (const auto& c : cases) {
        auto s = parse_settings(settings_yaml(c.line));
        if (c.ms < 0) {
            EXPECT_FALSE(s.ok()) << c.line;
        } else {
            ASSERT_TRUE(s.ok()) << c.line << ": " << s.error().message;
            EXPECT_EQ(s->application.request_timeout_millis.count(), c.ms) << c.line;
        }
    }
    // The error names the setting and its value, and says what is wrong with it.
    auto huge = parse_settings(settings_yaml("  request_timeout_millis: 9223372036854775807"));
    ASSERT_FALSE(huge.ok());
    EXPECT_EQ(huge.error().message,
              "application.request_timeout_millis: 9223372036854775807 ms is longer than the "
              "longest request time-out, 2147483647 ms (24 days)");
    const std::pair<const char*, const char*> refused[] = {
        {"'0'", "0 ms is shorter than the shortest request time-out, 1 ms"},
        {"-0", "0 ms is shorter than the shortest request time-out, 1 ms"},
        {"-5", "duration cannot be negative"},
    };
    for (const auto& [value, message] : refused) {
        auto s = parse_settings(settings_yaml(std::string("  request_timeout_millis: ") + value));
        ASSERT_FALSE(s.ok()) << value;
        EXPECT_EQ(s.error().message, std::string("application.request_timeout_millis: ") + message)
            << value;
    }
}

TEST(Configuration, PharmacyIdForms) {
    const char* accepted[] = {
        "6F1C2A4E-8B3D-4C5E-9F70-112233445566", "6f1c2a4e8b3d4c5e9f70112233445566",
        "{6f1c2a4e-8b3d-4c5e-9f70-112233445566}", "urn:uuid:6f1c2a4e-8b3d-4c5e-9f70-112233445566"};
    for (const char* id : accepted) {
        auto s = parse_settings(settings_yaml("  request_timeout_millis: 1",
                                              std::string("  pharmacy_id: '") + id + "'"));
        ASSERT_TRUE(s.ok()) << id;
        EXPECT_EQ(s->application.pharmacy_id.to_string(), kId);
    }
    const char* refused[] = {
        "xxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", " 6f1c2a4e8b3d4c5e9f70112233445566",
        "6f1c2a4e-8b3d-4c5e-9f70-11223344556", "URN:UUID:6f1c2a4e-8b3d-4c5e-9f70-112233445566"};
    for (const char* id : refused) {
        EXPECT_FALSE(parse_settings(settings_yaml("  request_timeout_millis: 1",
                                                  std::string("  pharmacy_id: '") + id + "'"))
                         .ok())
            << id;
    }
}

TEST(Configuration, ShapeErrorsAndDefaults) {
    TempDir home;
    ScopedEnv env("HOME", home.path().c_str());
    // No database path: the default under the home folder.
    auto s = parse_settings(std::string("application:\n  url: x\n  pharmacy_id: ") + kId +
                            "\n  request_timeout_millis: 10\n  extra: ignored\nother: 1\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(s->application.prescription_db_path,
              (home.path() / ".dosario/prescriptions.db").string());
    EXPECT_EQ(s->application.url, "x");

    const std::string bad[] = {
        "",                          // empty: no application
        "application: 3\n",          // wrong type
        "Application:\n  url: x\n",  // keys are case-sensitive
        std::string("application:\n  URL: x\n  pharmacy_id: ") + kId +
            "\n  request_timeout_millis: 1\n",
        std::string("application:\n  url: x\n  url: y\n  pharmacy_id: ") + kId +
            "\n  request_timeout_millis: 1\n",
        std::string("application:\n  url: x\n  pharmacy_id: ") + kId +
            "\n  request_timeout_millis: 1\n---\na: 1\n",
        std::string("application:\n  url: x\n  pharmacy_id: ") + kId +
            "\n  request_timeout_millis: 1\n  prescription_db_path:\n",
        std::string("application:\n  url: [1]\n  pharmacy_id: ") + kId +
            "\n  request_timeout_millis: 1\n",
        "application:\n  url: \xff\xfe\n",  // not UTF-8
        "application: {url: x\n",           // not YAML
    };
    for (const auto& text : bad) EXPECT_FALSE(parse_settings(text).ok()) << text;
    // Texts that the YAML reader gives back as bytes that are no UTF-8 (the escapes of a
    // non-breaking space and of a next-line mark, a raw NUL before an "N"): refused with the
    // reason, rather than kept and written back unreadable.
    const std::string no_utf8[] = {"\"http://a\\_/\"", "\"http://a\\N/\"", std::string("\0N4", 3)};
    for (const auto& url : no_utf8) {
        const auto s = parse_settings("application:\n  url: " + url + "\n  pharmacy_id: " + kId +
                                      "\n  request_timeout_millis: 1\n");
        ASSERT_FALSE(s.ok()) << url;
        EXPECT_EQ(s.error().message,
                  "application.url: invalid value: a text that reads as no valid UTF-8, "
                  "expected a string");
    }
}

TEST(Configuration, ScalarsReadAsTheirWrittenText) {
    auto s = parse_settings(std::string("application:\n  url: true\n  pharmacy_id: ") + kId +
                            "\n  request_timeout_millis: 1\n  prescription_db_path: 1.50\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(s->application.url, "true");
    EXPECT_EQ(s->application.prescription_db_path, "1.5");
}

TEST(Configuration, SaveWritesTheExactLayoutAndRoundTrips) {
    TempDir tmp;
    const auto dir = tmp / "nested/config";
    ScopedEnv env("DOSARIO_CONFIG_DIR", dir.c_str());
    Settings s;
    s.application.url = "http://localhost:9000/";
    s.application.pharmacy_id = *Uuid::parse(kId);
    s.application.request_timeout_millis = std::chrono::milliseconds(5000);
    s.application.prescription_db_path = "/home/ana/.dosario/prescriptions.db";
    ASSERT_TRUE(save_settings(s).ok());
    EXPECT_EQ(dosario::test::read_file(dir / "config.yaml"),
              std::string("application:\n  url: http://localhost:9000/\n  pharmacy_id: ") + kId +
                  "\n  request_timeout_millis: '5000'\n  prescription_db_path: "
                  "/home/ana/.dosario/prescriptions.db\n");
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    auto loaded = load_settings();
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(*loaded, s);
}

TEST(Configuration, QuotesTextThatWouldReadAsAnotherType) {
    Settings s;
    s.application.pharmacy_id = *Uuid::parse(kId);
    const std::pair<std::string, std::string> cases[] = {
        {"123", "'123'"},
        {"true", "'true'"},
        {"", "''"},
        {"~", "'~'"},
        {"a: b", "'a: b'"},
        {"it's", "it's"},
        {"- x", "'- x'"},
        {"1.5e3", "'1.5e3'"},
        // Text with line breaks: a literal block whose chomping keeps exactly its final breaks,
        // and an indentation indicator where the first line with content starts with a space,
        // which a reader would otherwise take for indentation.
        {"a\nb", "|-\n    a\n    b"},
        {"a\nb\n", "|\n    a\n    b"},
        {"a\n\n", "|+\n    a\n"},
        {"\n", "|+\n"},
        {"\n liication    line two\n", "|2\n\n     liication    line two"},
        {"  x\ny", "|2-\n      x\n    y"},
        {"\n\n   \n", "|2\n\n\n       "},
    };
    for (const auto& [text, written] : cases) {
        s.application.url = text;
        s.application.prescription_db_path = "p";
        auto yaml = serialize_settings(s);
        ASSERT_TRUE(yaml.ok());
        EXPECT_NE(yaml->find("  url: " + written + "\n"), std::string::npos) << *yaml;
        auto back = parse_settings(*yaml);
        ASSERT_TRUE(back.ok()) << *yaml;
        EXPECT_EQ(back->application.url, text);
    }
}

TEST(Configuration, FailedSaveLeavesNoPartialFile) {
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    // Something that cannot be replaced stands where the file goes.
    std::filesystem::create_directory(tmp / "config.yaml");
    dosario::test::write_file(tmp / "config.yaml/keep", "earlier");
    Settings s;
    auto r = save_settings(s);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("config.yaml"), std::string::npos) << r.error().message;
    EXPECT_EQ(dosario::test::read_file(tmp / "config.yaml/keep"), "earlier");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp.path()))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file may be left behind";
}

TEST(Configuration, ConfigDirRules) {
    {
        ScopedEnv env("DOSARIO_CONFIG_DIR", "");
        EXPECT_EQ(config_dir(), std::filesystem::path(""));
    }
    {
        ScopedEnv env("DOSARIO_CONFIG_DIR", nullptr);
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(config_dir(), std::filesystem::path("/home/ana/.dosario"));
    }
    {
        ScopedEnv env("DOSARIO_CONFIG_DIR", "/opt/x\xff");  // not UTF-8: falls back to home
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(config_dir(), std::filesystem::path("/home/ana/.dosario"));
    }
}

// Texts that once made the reader loop for ever, overflow the stack or walk a tree of aliases
// without end: each is refused (or read) promptly, and a file holding one opens the wizard.
TEST(Configuration, EveryTextFinishes) {
    std::string alias_bomb = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i < 10; ++i) {
        const auto prev = "*a" + std::to_string(i - 1);
        alias_bomb += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
        for (int k = 0; k < 10; ++k) alias_bomb += (k == 0 ? "" : ", ") + prev;
        alias_bomb += "]\n";
    }
    const std::string long_number(200000, '7');
    const std::string refused[] = {
        ",",
        ",\n,\n",
        "application:\n  url: x\n,",
        "- ,",
        alias_bomb,
        std::string((1u << 20) + 1, '#'),
        "application:\n  url: x\n  pharmacy_id: " + std::string(kId) +
            "\n  request_timeout_millis: " + long_number + "\n",
    };
    for (const auto& text : refused) {
        EXPECT_FALSE(parse_settings(text).ok()) << text.substr(0, 80);
    }
    // A long number where text is expected is read as its digits.
    auto s = parse_settings("application:\n  url: " + long_number + "\n  pharmacy_id: " +
                            std::string(kId) + "\n  request_timeout_millis: 1\n");
    ASSERT_TRUE(s.ok()) << s.error().message;
    EXPECT_EQ(s->application.url, long_number);

    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    dosario::test::write_file(tmp / "config.yaml", ",");
    EXPECT_FALSE(load_settings().ok());
}

// A settings file whose mapping holds itself through an alias is a tree without end: it is refused
// by the bound on how deep a file nests, with that reason, and the file stays as it was. Read in a
// child, so that a reader without the bound, which overflows the stack, fails this test as any
// wrong answer would, and takes no other test with it.
TEST(ConfigurationDeathTest, AMappingThatHoldsItselfIsRefusedByHowDeepItNests) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string texts[] = {
        "application: &settings\n  url: http://localhost:9000/\n  pharmacy_id: " +
            std::string(kId) + "\n  request_timeout_millis: '5000'\n  again: *settings\n",
        // As the settings harness found it.
        " &id\na: *id\n0xd: &id\na: *id\n0x url: *id\n",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EXIT(
            {
                TempDir tmp;
                ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
                dosario::test::write_file(tmp / "config.yaml", text);
                const auto loaded = load_settings();
                const bool kept_whole = dosario::test::read_file(tmp / "config.yaml") == text &&
                                        kept_files(tmp.path()).empty();
                std::fprintf(stderr, "refused: <%s>, the file %s\n",
                             loaded.ok() ? "(read)" : loaded.error().message.c_str(),
                             kept_whole ? "as it was" : "changed");
                std::_Exit(0);
            },
            testing::ExitedWithCode(0),
            "refused: <the settings file nests too deeply>, the file as it was");
    }
}

TEST(Configuration, MissingFileIsALoadError) {
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    auto r = load_settings();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("config.yaml"), std::string::npos);
}

// Whatever stands at the settings path that is not a regular file is read like an unreadable
// file (the wizard opens), at once: a FIFO there once held the start for ever, with no window
// and no log. Links are followed to what they name.
TEST(Configuration, SpecialFilesAtTheSettingsPathAreUnreadable) {
    namespace fs = std::filesystem;
    using dosario::test::run_beside_fifo;
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    const auto path = tmp / "config.yaml";
    ASSERT_TRUE(dosario::test::make_fifo(tmp / "fifo"));
    dosario::test::write_file(tmp / "good.yaml", settings_yaml("  request_timeout_millis: 5000"));

    struct Case {
        const char* what;
        std::function<void()> make;
        const char* error_part;  // nullptr: the load succeeds
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_TRUE(dosario::test::make_fifo(path)); }, "is a FIFO"},
        {"link to a FIFO", [&] { fs::create_symlink(tmp / "fifo", path); }, "is a FIFO"},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", path); }, "is a device"},
        {"folder", [&] { fs::create_directory(path); }, "is a folder"},
        {"dangling link", [&] { fs::create_symlink(tmp / "none", path); }, "not found"},
        {"link to a regular file", [&] { fs::create_symlink(tmp / "good.yaml", path); }, nullptr},
    };
    for (const auto& c : cases) {
        fs::remove_all(path);
        c.make();
        const auto loaded = run_beside_fifo(path, [] { return load_settings(); });
        ASSERT_TRUE(loaded.has_value()) << c.what << ": the load waited";
        if (c.error_part == nullptr) {
            EXPECT_TRUE(loaded->ok()) << c.what << ": " << loaded->error().message;
            continue;
        }
        ASSERT_FALSE(loaded->ok()) << c.what;
        EXPECT_NE(loaded->error().message.find(c.error_part), std::string::npos)
            << c.what << ": " << loaded->error().message;
    }
}

// The face templates and key files of the configuration folder follow the same rule: a FIFO in
// place of one is an unreadable template (compared with nothing) and a skipped key file.
TEST(Configuration, SpecialFilesInTheFolderAreNeverWaitedOn) {
    using dosario::test::make_fifo;
    using dosario::test::run_beside_fifo;
    TempDir tmp;
    const auto tpl = face_template_path(tmp.path(), "ana");
    ASSERT_TRUE(make_fifo(tpl));
    const auto loaded = run_beside_fifo(tpl, [&] { return load_face_template(tmp.path(), "ana"); });
    ASSERT_TRUE(loaded.has_value()) << "the template load waited";
    ASSERT_FALSE(loaded->ok());
    EXPECT_NE(loaded->error().message.find("is a FIFO"), std::string::npos)
        << loaded->error().message;

    const auto key = tmp / "biometric_key_AQID.pem";
    ASSERT_TRUE(make_fifo(key));
    PasskeyKeyStore store(tmp.path(), PendingPasskeySlot::create());
    const std::vector<std::uint8_t> id{1, 2, 3};
    for (const bool listed : {true, false}) {
        const auto found = run_beside_fifo(key, [&] {
            return listed ? store.find_stored_passkeys(
                                std::vector<CredentialDescriptor>{{"public-key", id, {}}}, "rp")
                          : store.find_stored_passkeys(std::nullopt, "rp");
        });
        ASSERT_TRUE(found.has_value()) << "the key store waited";
        EXPECT_TRUE(found->empty());
    }

    // The reader's own limits: the size cap, and an empty file.
    dosario::test::write_file(tmp / "big", std::string(101, 'x'));
    EXPECT_EQ(*read_regular_file(tmp / "big", 101), std::string(101, 'x'));
    auto big = read_regular_file(tmp / "big", 100);
    ASSERT_FALSE(big.ok());
    EXPECT_NE(big.error().message.find("holds more than 100 bytes"), std::string::npos);
    dosario::test::write_file(tmp / "empty", "");
    EXPECT_EQ(*read_regular_file(tmp / "empty", 100), "");
}

// Replacing a file: the caller's mode exactly (whatever the umask), a temporary of its own name
// for each writer (writers of one path never mix their bytes), nothing left behind on failure.
TEST(RegularFile, ReplacesWholeWithTheGivenMode) {
    namespace fs = std::filesystem;
    TempDir tmp;
    const auto path = tmp / "file";
    const mode_t old_mask = ::umask(077);
    for (const mode_t mode : {0600, 0640, 0644, 0400}) {
        ASSERT_TRUE(write_regular_file(path, "mode " + std::to_string(mode), mode).ok());
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(dosario::test::read_file(path), "mode " + std::to_string(mode));
    }
    ::umask(old_mask);

    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (char c = 'a'; c < 'a' + 6; ++c) {
        writers.emplace_back([&, c] {
            for (int i = 0; i < 30; ++i) {
                if (!write_regular_file(path, std::string(64 * 1024, c), 0600).ok()) ++failures;
            }
        });
    }
    for (auto& w : writers) w.join();
    EXPECT_EQ(failures.load(), 0);
    const auto text = dosario::test::read_file(path);
    ASSERT_EQ(text.size(), 64u * 1024);
    EXPECT_EQ(text.find_first_not_of(text.front()), std::string::npos) << "bytes of two writers";

    auto missing = write_regular_file(tmp / "no-such-folder" / "x", "x", 0644);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "No such file or directory");
    fs::create_directory(tmp / "taken");
    auto folder = write_regular_file(tmp / "taken", "x", 0644);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().message, "Is a directory");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp.path())) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file", "taken"})) << "a temporary stayed behind";
}

// The wizard's save over a settings file that does not load (one typo) keeps that file beside
// the new one, bytes and mode, and says where in the log; the new file is never more open than
// the one it replaces.
TEST(Configuration, ASaveOverAnUnreadableFileKeepsItBeside) {
    namespace fs = std::filesystem;
    const std::string typo = settings_yaml("  request_timeout_millis: 5 s");
    const std::string good = settings_yaml("  request_timeout_millis: 5000");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;  // nullptr: the file loads and is not kept
        mode_t written_mode;
    };
    auto file = [](const std::string& text, mode_t mode) {
        return [text, mode](const fs::path& p) {
            dosario::test::write_file(p, text);
            ASSERT_EQ(::chmod(p.c_str(), mode), 0);
        };
    };
    const Case cases[] = {
        {"a typo, owner only", file(typo, 0600),
         "application.request_timeout_millis: invalid digit found in string", 0600},
        {"a typo, open to the group", file(typo, 0664), "invalid digit found in string", 0644},
        {"not YAML at all", file("application: [", 0640), "not a YAML document", 0640},
        {"a FIFO", [](const fs::path& p) { ASSERT_TRUE(dosario::test::make_fifo(p)); }, "is a FIFO",
         0644},
        {"good settings, group-readable", file(good, 0640), nullptr, 0640},
        {"no file", [](const fs::path&) {}, nullptr, 0644},
    };
    const Settings s = sample_settings();
    for (const auto& c : cases) {
        TempDir tmp;
        ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
        const auto path = tmp / "config.yaml";
        c.make(path);
        struct stat before {};
        const bool existed = ::lstat(path.c_str(), &before) == 0;
        const std::string old_text =
            existed && S_ISREG(before.st_mode) ? dosario::test::read_file(path) : "";
        dosario::test::LogCapture logs;
        const auto saved = dosario::test::run_beside_fifo(path, [&] { return save_settings(s); });
        ASSERT_TRUE(saved.has_value()) << c.what << ": the save waited";
        ASSERT_TRUE(saved->ok()) << c.what << ": " << saved->error().message;

        auto loaded = load_settings();
        ASSERT_TRUE(loaded.ok()) << c.what;
        EXPECT_EQ(*loaded, s) << c.what;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.written_mode) << c.what;

        const auto kept = kept_files(tmp.path());
        if (c.reason == nullptr) {
            EXPECT_TRUE(kept.empty()) << c.what;
            EXPECT_EQ(logs.count("could not be read"), 0) << c.what;
            continue;
        }
        ASSERT_EQ(kept.size(), 1u) << c.what;
        ASSERT_TRUE(existed);
        struct stat k {};
        ASSERT_EQ(::lstat(kept[0].c_str(), &k), 0);
        EXPECT_EQ(k.st_mode, before.st_mode) << c.what << ": kind and mode kept";
        if (S_ISREG(k.st_mode)) {
            EXPECT_EQ(dosario::test::read_file(kept[0]), old_text) << c.what;
        }
        EXPECT_EQ(logs.count("warning dosario_gui::configuration The settings file " +
                             path.string() + " could not be read ("),
                  1)
            << logs.text();
        EXPECT_EQ(logs.count(c.reason), 1) << logs.text();
        EXPECT_EQ(logs.count("it is kept as " + kept[0].string()), 1) << logs.text();
    }

    // A second unreadable file is kept too; the first kept file stays as it was.
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    dosario::test::write_file(tmp / "config.yaml", "first: [");
    ASSERT_TRUE(save_settings(s).ok());
    dosario::test::write_file(tmp / "config.yaml", "second: [");
    ASSERT_TRUE(save_settings(s).ok());
    std::set<std::string> texts;
    for (const auto& kept : kept_files(tmp.path())) texts.insert(dosario::test::read_file(kept));
    EXPECT_EQ(texts, (std::set<std::string>{"first: [", "second: ["}));
}

using dosario::test::FileSizeLimit;

// A save that keeps an unreadable file and then fails to write (a full disk) keeps it once,
// however often it is tried again; another unreadable file in its place later is kept on its own,
// and one with bytes already kept is not kept twice.
TEST(Configuration, AnUnreadableFileIsKeptOnceOverFailedSaves) {
    TempDir tmp;
    ScopedEnv env("DOSARIO_CONFIG_DIR", tmp.path().c_str());
    const fs::path path = tmp / "config.yaml";
    const Settings s = sample_settings();
    auto kept_texts = [&] {
        std::multiset<std::string> texts;
        for (const auto& kept : kept_files(tmp.path()))
            texts.insert(dosario::test::read_file(kept));
        return texts;
    };
    // A new file at the settings path (not the same file written over).
    auto replace = [&](const std::string& text) {
        fs::remove(path);
        dosario::test::write_file(path, text);
    };
    auto failed_saves = [&](int times) {
        const FileSizeLimit full(16);
        for (int i = 0; i < times; ++i) {
            const auto saved = save_settings(s);
            ASSERT_FALSE(saved.ok());
            EXPECT_NE(saved.error().message.find("File too large"), std::string::npos)
                << saved.error().message;
        }
    };

    dosario::test::write_file(path, "first: [");
    {
        dosario::test::LogCapture logs;
        failed_saves(3);
        EXPECT_EQ(logs.count("could not be read (not a YAML document"), 3) << logs.text();
        EXPECT_EQ(logs.count("); it is kept as "), 1) << logs.text();
        EXPECT_EQ(logs.count("); it was kept as "), 2) << logs.text();
    }
    EXPECT_EQ(kept_texts(), (std::multiset<std::string>{"first: ["}));
    EXPECT_EQ(dosario::test::read_file(path), "first: [");

    replace("second: [");
    failed_saves(2);
    EXPECT_EQ(kept_texts(), (std::multiset<std::string>{"first: [", "second: ["}));

    replace("first: [");
    failed_saves(1);
    EXPECT_EQ(kept_texts(), (std::multiset<std::string>{"first: [", "second: ["}));

    ASSERT_TRUE(save_settings(s).ok());
    auto loaded = load_settings();
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(*loaded, s);
    EXPECT_EQ(kept_texts(), (std::multiset<std::string>{"first: [", "second: ["}));
}
