#include "gui/ui/files/save_paths.hpp"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariantMap>
#include <algorithm>

namespace dosario::gui {
namespace {

bool has_extension(const QString& name) {
    return name.lastIndexOf(QLatin1Char('.')) > 0;
}

// C0, DEL and C1: a pasted line break or tab, never meant as part of a file's name. And the
// characters that are drawn as nothing but change how the text around them is shown: format
// characters (the direction overrides and isolates, which show "\u202Evsc.exe" as "exe.csv",
// zero-width spaces and joiners, the byte order mark, a soft hyphen) and the line and paragraph
// separators.
bool has_control_character(const QString& text) {
    const QList<uint> points = text.toUcs4();
    return std::any_of(points.cbegin(), points.cend(), [](uint u) {
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f)) return true;
        switch (QChar::category(static_cast<char32_t>(u))) {
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                return true;
            default:
                return false;
        }
    });
}

}  // namespace

SaveChoice choose_save_target(const QString& folder, const QString& typed,
                              const QString& extension) {
    // Before trimming, which would take a pasted line break at the end away unseen.
    if (has_control_character(typed)) return {SaveChoice::ControlCharacter, {}};
    QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/"))) {
        text = QDir::homePath() + text.mid(1);
    }
    const bool wants_folder = text.endsWith(QLatin1Char('/'));
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(text) ? text : folder + u'/' + text);
    const QFileInfo as_typed(path);
    if (as_typed.isDir()) return {SaveChoice::OpenFolder, path};
    if (wants_folder) return {SaveChoice::MissingFolder, path};

    QString target = path;
    if (!extension.isEmpty() && !has_extension(as_typed.fileName())) {
        target += u'.' + extension;
    }
    const QFileInfo info(target);
    if (info.isDir()) return {SaveChoice::OpenFolder, target};
    if (info.exists() || info.isSymLink()) {
        return {info.isFile() ? SaveChoice::Replace : SaveChoice::NotAFile, target};
    }
    const QString parent = info.absolutePath();
    if (!QFileInfo(parent).isDir()) return {SaveChoice::MissingFolder, parent};
    return {SaveChoice::Save, target};
}

QString default_save_folder() {
    for (const auto location :
         {QStandardPaths::DownloadLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}

QVariant SavePaths::choose(const QUrl& folder, const QString& typed,
                           const QString& extension) const {
    const SaveChoice choice = choose_save_target(folder.toLocalFile(), typed, extension);
    return QVariantMap{{QStringLiteral("action"), static_cast<int>(choice.action)},
                       {QStringLiteral("path"), choice.path}};
}

bool SavePaths::isFolder(const QUrl& url) const {
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir();
}

QUrl SavePaths::startFolder() const {
    return QUrl::fromLocalFile(default_save_folder());
}

QUrl SavePaths::folderOf(const QUrl& url) const {
    return QUrl::fromLocalFile(QFileInfo(QDir::cleanPath(url.toLocalFile())).absolutePath());
}

QUrl SavePaths::urlOf(const QString& path) const {
    return QUrl::fromLocalFile(path);
}

QString SavePaths::pathOf(const QUrl& url) const {
    return url.toLocalFile();
}

}  // namespace dosario::gui
