// Where a name typed in the save dialog leads: new files with and without extension, folders,
// existing files, missing folders and things that are not files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QDir>
#include <QStandardPaths>

#include "gui/ui/files/save_paths.hpp"
#include "support/temp_dir.hpp"

namespace dosario::gui {
namespace {

using namespace Qt::StringLiterals;

struct Case {
    const char* typed;
    SaveChoice::Action action;
    const char* path;  // relative to the shown folder; "" for none
};

class SavePathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "shown" / "informes");
        std::filesystem::create_directories(dir / "shown" / "sin.extension");
        test::write_file(dir / "shown" / "existente.csv", "x");
        test::write_file(dir / "shown" / "informes" / "marzo.csv", "x");
        std::filesystem::create_symlink(dir / "no-such-target", dir / "shown" / "roto.csv");
    }
    QString shown() const { return QString::fromStdString((dir / "shown").string()); }

    test::TempDir dir;
};

}  // namespace

TEST_F(SavePathsTest, TypedNamesLeadWhereTheUserMeansThem) {
    const std::string root = (dir / "shown").string();
    const Case cases[] = {
        {"", SaveChoice::Nothing, ""},
        {"   ", SaveChoice::Nothing, ""},
        {"nuevo", SaveChoice::Save, "/nuevo.csv"},
        {"nuevo.csv", SaveChoice::Save, "/nuevo.csv"},
        {"  nuevo  ", SaveChoice::Save, "/nuevo.csv"},
        {"Nuevo.CSV", SaveChoice::Save, "/Nuevo.CSV"},
        {"copia.v2", SaveChoice::Save, "/copia.v2"},  // has an extension of its own
        {".oculto", SaveChoice::Save, "/.oculto.csv"},
        {"existente", SaveChoice::Replace, "/existente.csv"},
        {"existente.csv", SaveChoice::Replace, "/existente.csv"},
        {"informes", SaveChoice::OpenFolder, "/informes"},
        {"informes/", SaveChoice::OpenFolder, "/informes"},
        {"sin.extension", SaveChoice::OpenFolder, "/sin.extension"},
        {"informes/abril", SaveChoice::Save, "/informes/abril.csv"},
        {"informes/marzo", SaveChoice::Replace, "/informes/marzo.csv"},
        {"informes/../nuevo", SaveChoice::Save, "/nuevo.csv"},
        {"..", SaveChoice::OpenFolder, "/.."},
        {".", SaveChoice::OpenFolder, ""},
        {"falta/nuevo", SaveChoice::MissingFolder, "/falta"},
        {"falta/", SaveChoice::MissingFolder, "/falta"},
        {"roto.csv", SaveChoice::NotAFile, "/roto.csv"},
    };
    for (const auto& c : cases) {
        const SaveChoice got = choose_save_target(shown(), QString::fromUtf8(c.typed), "csv");
        EXPECT_EQ(got.action, c.action) << c.typed;
        const std::string want =
            c.action == SaveChoice::Nothing
                ? ""
                : QDir::cleanPath(QString::fromStdString(root + c.path)).toStdString();
        EXPECT_EQ(got.path.toStdString(), want) << c.typed;
    }
}

// A name holding a control character leads nowhere, wherever the character stands: a pasted
// line break would otherwise end up in the file's name (or, at the end, be trimmed away unseen),
// and a direction override or a zero-width character would make the name show as another.
TEST_F(SavePathsTest, NamesWithControlCharactersLeadNowhere) {
    const struct {
        QString typed;
        SaveChoice::Action action;
    } cases[] = {
        {u"informe\r\nmarzo"_s, SaveChoice::ControlCharacter},
        {u"informe\r\n"_s, SaveChoice::ControlCharacter},
        {u"\ninforme"_s, SaveChoice::ControlCharacter},
        {u"informe\tmarzo"_s, SaveChoice::ControlCharacter},
        {u"\t"_s, SaveChoice::ControlCharacter},
        {u"informe"_s + QChar(u'\0') + u"marzo"_s, SaveChoice::ControlCharacter},
        {u"informe\x7f"_s, SaveChoice::ControlCharacter},
        {u"informe\x1f"_s, SaveChoice::ControlCharacter},
        {u"informe\u0080"_s, SaveChoice::ControlCharacter},
        {u"informe\u0085"_s, SaveChoice::ControlCharacter},  // the C1 line break
        {u"informe\u009f"_s, SaveChoice::ControlCharacter},
        {u"informes/\nabril"_s, SaveChoice::ControlCharacter},
        {u"informes\n"_s, SaveChoice::ControlCharacter},  // even where it names a folder
        // Characters drawn as nothing that change how the name is shown: a CSV named so is
        // listed as "exe.csv".
        {u"\u202evsc.exe"_s, SaveChoice::ControlCharacter},
        {u"informe\u202amarzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u202dmarzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u200b"_s, SaveChoice::ControlCharacter},
        {u"informe\u200cmarzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u200dmarzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u200emarzo"_s, SaveChoice::ControlCharacter},
        {u"\u200finforme"_s, SaveChoice::ControlCharacter},
        {u"informe\u2028marzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u2029"_s, SaveChoice::ControlCharacter},
        {u"informe\u2066marzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u2067marzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u2068marzo"_s, SaveChoice::ControlCharacter},
        {u"informe\u2069marzo"_s, SaveChoice::ControlCharacter},
        {u"\ufeffinforme"_s, SaveChoice::ControlCharacter},
        {u"informe\u061cmarzo"_s, SaveChoice::ControlCharacter},
        {u"informe\U000e0001"_s, SaveChoice::ControlCharacter},  // beyond 16 bits
        {u"informes/\u202eabril"_s, SaveChoice::ControlCharacter},
        // What lies just outside the control ranges is a name like any other.
        {u"informe marzo"_s, SaveChoice::Save},
        {u"informe ~ marzo"_s, SaveChoice::Save},
        {u"informe\u00a0marzo"_s, SaveChoice::Save},
        {u"Año €"_s, SaveChoice::Save},
        {u"año ñ é"_s, SaveChoice::Save},
        {u"informe\u2010marzo"_s, SaveChoice::Save},  // a hyphen beside the zero-width marks
        {u"informe\u202fmarzo"_s, SaveChoice::Save},  // a narrow space beside the overrides
        {u"\u0627\u0644\u0639\u0631\u0628\u064a\u0629"_s,
         SaveChoice::Save},                           // written right to left
        {u"informe \U0001f4c4"_s, SaveChoice::Save},  // beyond 16 bits
    };
    for (const auto& c : cases) {
        const SaveChoice got = choose_save_target(shown(), c.typed, "csv");
        EXPECT_EQ(got.action, c.action) << c.typed.toStdString();
        if (c.action == SaveChoice::ControlCharacter) {
            EXPECT_EQ(got.path, QString()) << c.typed.toStdString();
        }
    }
}

TEST_F(SavePathsTest, AbsoluteAndHomePathsStandForThemselves) {
    const QString elsewhere = QString::fromStdString((dir / "shown" / "informes").string());
    // A full path wins over the shown folder.
    const SaveChoice full = choose_save_target("/", elsewhere + "/abril", "pdf");
    EXPECT_EQ(full.action, SaveChoice::Save);
    EXPECT_EQ(full.path, elsewhere + "/abril.pdf");
    EXPECT_EQ(choose_save_target("/", elsewhere, "pdf").action, SaveChoice::OpenFolder);
    EXPECT_EQ(choose_save_target("/", elsewhere + "/marzo.csv", "pdf").action, SaveChoice::Replace);

    const test::ScopedEnv home("HOME", (dir / "shown").c_str());
    const SaveChoice in_home = choose_save_target("/", "~/nuevo", "pdf");
    EXPECT_EQ(in_home.action, SaveChoice::Save);
    EXPECT_EQ(in_home.path, shown() + "/nuevo.pdf");
    EXPECT_EQ(choose_save_target("/", "~", "pdf").path, shown());
}

TEST_F(SavePathsTest, DialogsStartInTheDownloadsFolderWhenThereIsOne) {
    const test::ScopedEnv home("HOME", (dir / "shown").c_str());
    const test::ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").c_str());
    EXPECT_EQ(default_save_folder(), shown());  // neither Downloads nor Documents
    std::filesystem::create_directories(dir / "shown" / "Documents");
    EXPECT_EQ(default_save_folder(), shown() + "/Documents");
    std::filesystem::create_directories(dir / "shown" / "Downloads");
    EXPECT_EQ(default_save_folder(), shown() + "/Downloads");
}

}  // namespace dosario::gui
