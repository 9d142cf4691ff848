#pragma once
// FolderModel: the entries of one folder for the save dialog, read off the UI thread.

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QQmlParserStatus>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <memory>

#include "gui/request_counter.hpp"

namespace dosario::gui {

/// @brief The sub-folders and the files of one extension of `folder`: folders first, each group
/// by name regardless of case, hidden entries left out. The folder is read on the model's own
/// threads; every change of `folder` or `extension` is a new request, and only the newest
/// request's answer is shown, with one model reset. A request empties the rows at once (a reset
/// when there were any), so that until its answer comes the model holds no rows and is not
/// `ready`; a folder that is missing or cannot be read is `ready` with no rows.
/// Not `final`: QML creates it as a subclass of its own (QQmlPrivate::QQmlElement).
class FolderModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(FolderModel)
    /// The folder shown (a file URL); an empty URL shows nothing.
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    /// The extension of the files shown, without dot, matched regardless of case; "" for all.
    Q_PROPERTY(QString extension READ extension WRITE setExtension NOTIFY extensionChanged)
    /// The rows are the answer for the current folder and extension.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role {
        /// The entry's name, without its folder.
        FileNameRole = Qt::UserRole + 1,
        /// Whether the entry is a folder (or a link to one).
        IsFolderRole,
        /// The entry's local path.
        FilePathRole,
    };
    Q_ENUM(Role)

    explicit FolderModel(QObject* parent = nullptr);
    /// Waits for the reads still running; their answers are dropped.
    ~FolderModel() override;

    [[nodiscard]] QUrl folder() const { return folder_; }
    void setFolder(const QUrl& folder);
    [[nodiscard]] QString extension() const { return extension_; }
    void setExtension(const QString& extension);
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] int count() const { return static_cast<int>(entries_.size()); }

    /// The roles of one row, for QML: an empty name and path, and no folder, when out of range.
    Q_INVOKABLE QString fileName(int row) const;
    Q_INVOKABLE bool isFolder(int row) const;
    Q_INVOKABLE QString filePath(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override;
    void componentComplete() override;

    /// @brief One entry of a folder.
    struct Entry {
        QString name;
        QString path;
        bool is_folder = false;
    };

  signals:
    void folderChanged();
    void extensionChanged();
    void readyChanged();
    void countChanged();

  private:
    // Starts reading the current folder: earlier requests are superseded and the rows go.
    void request();
    // Shows `entries` if they answer the newest request.
    void show(const RequestTicket& ticket, QList<Entry> entries);
    void set_ready(bool ready);

    QUrl folder_;
    QString extension_;
    bool ready_ = false;
    // Set between classBegin and componentComplete, while QML sets the properties one by one.
    bool deferred_ = false;
    QList<Entry> entries_;
    std::shared_ptr<RequestCounter> requests_ = RequestCounter::create();
    // Last: destroyed (and waited for) first.
    QThreadPool pool_;
};

}  // namespace dosario::gui
