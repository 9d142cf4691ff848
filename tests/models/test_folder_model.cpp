// FolderModel under QAbstractItemModelTester: what a folder shows and in which order, quick changes
// of folder that always end on the last one asked for, and folders that are missing or unreadable.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QUrl>

#include <unistd.h>

#include "gui/ui/files/folder_model.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

namespace dosario::gui {
namespace {

using namespace std::chrono_literals;
using dosario::test::pump_until;
namespace fs = std::filesystem;

QUrl url_of(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

// The rows as "name" for files and "name/" for folders, in order.
std::vector<std::string> shown(const FolderModel& model) {
    std::vector<std::string> out;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        std::string name = model.data(index, FolderModel::FileNameRole).toString().toStdString();
        if (model.data(index, FolderModel::IsFolderRole).toBool()) name += '/';
        out.push_back(std::move(name));
    }
    return out;
}

struct Fixture {
    FolderModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};

    /// Shows `folder` with `extension` and waits for its rows.
    bool open(const fs::path& folder, const QString& extension = {}) {
        model.setExtension(extension);
        model.setFolder(url_of(folder));
        return pump_until([&] { return model.ready(); }, 5s);
    }
};

TEST(FolderModel, ShowsFoldersFirstThenTheFilesOfTheExtensionInSpanishOrder) {
    test::TempDir dir;
    for (const char* folder : {"beta", "Alfa", ".oculta", "zeta.csv"}) {
        fs::create_directories(dir / folder);
    }
    for (const char* file :
         {"b.csv", "A.CSV", "c.pdf", "informe.Csv", ".oculto.csv", "sin_extension", "csv",
          "x.csv.bak", "Ñandú.csv", "nube.csv", "pedido 10.csv", "pedido 2.csv"}) {
        test::write_file(dir / file, "x");
    }
    fs::create_directory_symlink(dir / "beta", dir / "enlace");
    fs::create_symlink(dir / "falta.csv", dir / "roto.csv");  // a link to nothing

    const std::vector<std::string> folders = {"Alfa/", "beta/", "enlace/", "zeta.csv/"};
    struct Case {
        QString extension;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"csv",
         {"A.CSV", "b.csv", "informe.Csv", "nube.csv", "Ñandú.csv", "pedido 2.csv",
          "pedido 10.csv"}},
        {"CSV",
         {"A.CSV", "b.csv", "informe.Csv", "nube.csv", "Ñandú.csv", "pedido 2.csv",
          "pedido 10.csv"}},
        {"pdf", {"c.pdf"}},
        {"odt", {}},
        {"",
         {"A.CSV", "b.csv", "c.pdf", "csv", "informe.Csv", "nube.csv", "Ñandú.csv", "pedido 2.csv",
          "pedido 10.csv", "sin_extension", "x.csv.bak"}},
    };
    Fixture f;
    for (const Case& c : cases) {
        ASSERT_TRUE(f.open(dir.path(), c.extension)) << c.extension.toStdString();
        std::vector<std::string> expected = folders;
        expected.insert(expected.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(shown(f.model), expected) << c.extension.toStdString();
        EXPECT_EQ(f.model.count(), static_cast<int>(expected.size()));
    }

    // Each row names its path; the accessors for QML read the same as the roles.
    EXPECT_EQ(f.model.fileName(0), "Alfa");
    EXPECT_TRUE(f.model.isFolder(0));
    EXPECT_EQ(f.model.filePath(0).toStdString(), (dir / "Alfa").string());
    EXPECT_EQ(f.model.fileName(4), "A.CSV");
    EXPECT_FALSE(f.model.isFolder(4));
    EXPECT_EQ(f.model.data(f.model.index(4), FolderModel::FilePathRole).toString().toStdString(),
              (dir / "A.CSV").string());
    for (const int outside : {-1, f.model.count()}) {
        EXPECT_EQ(f.model.fileName(outside), "");
        EXPECT_FALSE(f.model.isFolder(outside));
        EXPECT_EQ(f.model.filePath(outside), "");
    }
    const auto names = f.model.roleNames();
    EXPECT_EQ(names.value(FolderModel::FileNameRole), "fileName");
    EXPECT_EQ(names.value(FolderModel::IsFolderRole), "isFolder");
    EXPECT_EQ(names.value(FolderModel::FilePathRole), "filePath");
}

TEST(FolderModel, QuickChangesOfFolderAlwaysEndOnTheLastOne) {
    // A folder long enough that its reading is still going when the next change comes.
    test::TempDir dir;
    fs::create_directories(dir / "a" / "sub");
    for (int i = 0; i < 1500; ++i) test::write_file(dir / "a" / ("f" + std::to_string(i)), "");
    fs::create_directories(dir / "b");
    test::write_file(dir / "b" / "solo.csv", "");

    Fixture f;
    ASSERT_TRUE(f.open(dir / "b"));
    const std::vector<std::string> in_b = shown(f.model);
    ASSERT_TRUE(f.open(dir / "a"));
    const std::vector<std::string> in_a = shown(f.model);
    ASSERT_EQ(in_a.size(), 1501U);
    ASSERT_EQ(in_b, std::vector<std::string>{"solo.csv"});

    // Asking for another folder takes the rows away at once: none may be picked in the new one.
    f.model.setFolder(url_of(dir / "b"));
    EXPECT_FALSE(f.model.ready());
    EXPECT_EQ(f.model.count(), 0);

    // Every reset empties the list or shows the folder asked for last, never one left behind.
    int wrong = 0;
    QObject::connect(&f.model, &QAbstractItemModel::modelReset, [&] {
        const std::vector<std::string> rows = shown(f.model);
        const bool in_a_now = f.model.folder() == url_of(dir / "a");
        if (!rows.empty() && rows != (in_a_now ? in_a : in_b)) ++wrong;
    });
    for (int round = 0; round < 60; ++round) {
        for (const char* folder : {"a", "b", "a"}) {
            f.model.setFolder(url_of(dir / folder));
            // Now and then the UI thread gets to answers in between.
            if ((round + folder[0]) % 3 == 0) QCoreApplication::processEvents();
        }
        const bool last_is_b = round % 2 == 1;
        if (last_is_b) f.model.setFolder(url_of(dir / "b"));
        if (round % 5 == 0) {
            ASSERT_TRUE(pump_until([&] { return f.model.ready(); }, 5s)) << round;
            EXPECT_EQ(shown(f.model), last_is_b ? in_b : in_a) << round;
        }
    }
    ASSERT_TRUE(pump_until([&] { return f.model.ready(); }, 5s));
    EXPECT_EQ(shown(f.model), in_b);

    // No late answer of an earlier folder comes after the last one.
    f.resets.clear();
    pump_until([] { return false; }, 200ms);
    EXPECT_EQ(f.resets.count(), 0);
    EXPECT_EQ(shown(f.model), in_b);
    EXPECT_EQ(wrong, 0);
}

TEST(FolderModel, AChangeOfExtensionSupersedesTheReadingUnderWay) {
    test::TempDir dir;
    for (int i = 0; i < 500; ++i) test::write_file(dir / ("f" + std::to_string(i) + ".csv"), "");
    test::write_file(dir / "informe.pdf", "");
    Fixture f;
    f.model.setFolder(url_of(dir.path()));
    f.model.setExtension(QStringLiteral("pdf"));
    ASSERT_TRUE(pump_until([&] { return f.model.ready(); }, 5s));
    EXPECT_EQ(shown(f.model), std::vector<std::string>{"informe.pdf"});
    pump_until([] { return false; }, 100ms);
    EXPECT_EQ(f.resets.count(), 1);
    EXPECT_EQ(shown(f.model), std::vector<std::string>{"informe.pdf"});
}

TEST(FolderModel, MissingUnreadableAndNonFoldersShowEmptyAndReady) {
    test::TempDir dir;
    fs::create_directories(dir / "se_va" / "dentro");
    test::write_file(dir / "se_va" / "uno.csv", "");
    test::write_file(dir / "archivo.csv", "");

    Fixture f;
    ASSERT_TRUE(f.open(dir / "se_va"));
    EXPECT_EQ(shown(f.model), (std::vector<std::string>{"dentro/", "uno.csv"}));

    // The folder disappears; read again, it shows nothing rather than what it held.
    fs::remove_all(dir / "se_va");
    ASSERT_TRUE(f.open(dir.path()));
    struct Case {
        const char* what;
        QUrl folder;
    };
    std::vector<Case> cases = {
        {"a folder that went", url_of(dir / "se_va")},
        {"a folder never there", url_of(dir / "nunca")},
        {"a file", url_of(dir / "archivo.csv")},
        {"a URL that is not a local file", QUrl(QStringLiteral("https://example.org/carpeta"))},
    };
    // The superuser reads every folder whatever its permissions.
    if (::geteuid() != 0) {
        fs::create_directories(dir / "cerrada");
        test::write_file(dir / "cerrada" / "oculto.csv", "");
        fs::permissions(dir / "cerrada", fs::perms::none);
        cases.push_back({"a folder without permission to read it", url_of(dir / "cerrada")});
    }
    for (const Case& c : cases) {
        ASSERT_TRUE(f.open(dir.path())) << c.what;
        ASSERT_GT(f.model.count(), 0) << c.what;
        f.model.setFolder(c.folder);
        EXPECT_TRUE(pump_until([&] { return f.model.ready(); }, 5s)) << c.what;
        EXPECT_EQ(f.model.count(), 0) << c.what;
    }
    std::error_code ignored;
    fs::permissions(dir / "cerrada", fs::perms::owner_all, ignored);

    // No folder at all: nothing to read, and nothing to call empty.
    f.model.setFolder({});
    pump_until([] { return false; }, 50ms);
    EXPECT_FALSE(f.model.ready());
    EXPECT_EQ(f.model.count(), 0);
}

// The threads of this process, as /proc lists them.
std::size_t thread_count() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Counts the queued calls that reach a receiver of `gone` on the UI thread, seen through an
// event filter of the application (which sees every event before its receiver does).
struct LateCalls final : QObject {
    std::set<const QObject*> gone;
    int count = 0;
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && gone.count(receiver) != 0) ++count;
        return false;
    }
};

TEST(FolderModel, ADestroyedModelWaitsForItsReadsAndGetsNoAnswer) {
    test::TempDir dir;
    for (int i = 0; i < 1500; ++i) test::write_file(dir / ("f" + std::to_string(i)), "");
    LateCalls late;
    QCoreApplication::instance()->installEventFilter(&late);
    // A thread first, started and ended: a checking tool's own helper thread (ThreadSanitizer's)
    // starts with the first thread of the process and stays, and is no reading thread.
    std::thread([] {}).join();
    // Destroyed while its read runs, after the read queued its answer, after the answer came.
    enum class When { Reading, Answered, Shown };
    for (int round = 0; round < 21; ++round) {
        const auto when = static_cast<When>(round % 3);
        const std::size_t threads_before = thread_count();
        auto model = std::make_unique<FolderModel>();
        model->setFolder(url_of(dir.path()));
        if (when == When::Answered) {
            // No event is handled meanwhile: the answer waits in the queue.
            std::this_thread::sleep_for(50ms);
        } else if (when == When::Shown) {
            ASSERT_TRUE(pump_until([&] { return model->ready(); }, 5s)) << round;
        }
        late.gone = {model.get()};
        model.reset();
        // Its reading threads end with it (a pool's idle threads would otherwise stay 30 s),
        // and an answer queued before it went is dropped with it.
        EXPECT_TRUE(pump_until([&] { return thread_count() <= threads_before; }, 2s)) << round;
        late.gone.clear();
    }
    QCoreApplication::instance()->removeEventFilter(&late);
    EXPECT_EQ(late.count, 0);
}

}  // namespace
}  // namespace dosario::gui
