#pragma once
// SavePaths: what the save dialog needs of the file system — where a typed name leads, what is
// there, and the folder it opens in.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

class QJSEngine;
class QQmlEngine;

namespace dosario::gui {

/// @brief What pressing "Guardar" with a typed name does.
struct SaveChoice {
    enum Action {
        /// Nothing typed: nothing happens.
        Nothing,
        /// `path` is a folder: the dialog shows it.
        OpenFolder,
        /// `path` is a new file in an existing folder: it is written.
        Save,
        /// `path` is an existing file: it is written once the user confirms.
        Replace,
        /// `path` is a folder that does not exist: the name cannot be used.
        MissingFolder,
        /// `path` exists but is neither a file nor a folder (a device, a socket).
        NotAFile,
        /// The name holds a control character (a line break, a tab, a direction override…): it
        /// cannot be used.
        ControlCharacter,
    };
    Action action = Nothing;
    QString path;
};

/// Where `typed` leads from the shown `folder` (both local paths): an absolute path stands for
/// itself, "~" for the home folder, anything else is read inside `folder`. A file name without
/// an extension (no "." after its first character) gets ".`extension`", unless it names an
/// existing folder. A name ending in "/" asks for a folder. A name holding a control character
/// (U+0000–U+001F, U+007F–U+009F), a format character (Unicode's Cf: the direction marks,
/// overrides and isolates, zero-width spaces and joiners…) or a line or paragraph separator
/// (U+2028, U+2029) anywhere, even at its ends, leads nowhere.
[[nodiscard]] SaveChoice choose_save_target(const QString& folder, const QString& typed,
                                            const QString& extension);

/// The folder a save dialog starts in when none was used before: the user's downloads folder,
/// else the documents folder, else the home folder.
[[nodiscard]] QString default_save_folder();

/// @brief The save dialog's view of the file system (one instance per QML engine).
class SavePaths final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(SavePaths)
  public:
    /// The actions of `SaveChoice`, for QML.
    enum Action {
        Nothing = SaveChoice::Nothing,
        OpenFolder = SaveChoice::OpenFolder,
        Save = SaveChoice::Save,
        Replace = SaveChoice::Replace,
        MissingFolder = SaveChoice::MissingFolder,
        NotAFile = SaveChoice::NotAFile,
        ControlCharacter = SaveChoice::ControlCharacter,
    };
    Q_ENUM(Action)

    explicit SavePaths(QObject* parent = nullptr) : QObject(parent) {}
    static SavePaths* create(QQmlEngine*, QJSEngine*) { return new SavePaths(); }

    /// `choose_save_target` for the folder `folder` (a file URL): an object `{action, path}`,
    /// the path local.
    Q_INVOKABLE QVariant choose(const QUrl& folder, const QString& typed,
                                const QString& extension) const;
    /// Whether `url` is a file URL of an existing folder.
    Q_INVOKABLE bool isFolder(const QUrl& url) const;
    /// The folder of `default_save_folder`, as a file URL.
    Q_INVOKABLE QUrl startFolder() const;
    /// The folder that holds `url` (a file or a folder, as a file URL); the root folder holds
    /// itself.
    Q_INVOKABLE QUrl folderOf(const QUrl& url) const;
    /// The file URL of a local path, and the local path of a file URL.
    Q_INVOKABLE QUrl urlOf(const QString& path) const;
    Q_INVOKABLE QString pathOf(const QUrl& url) const;
};

}  // namespace dosario::gui
