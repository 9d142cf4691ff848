#include "gui/ui/files/folder_model.hpp"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "gui/ui/queued_call.hpp"

namespace dosario::gui {
namespace {

// Reads at most this many folders at once, so that a slow read of a folder left behind does not
// hold up the one asked for next.
constexpr int reading_threads = 2;

// The entries of the folder at `path` (absolute) that the model shows, in its order; none when
// the folder is missing, cannot be read, or `ticket` is superseded before the reading ends.
QList<FolderModel::Entry> read_folder(const QString& path, const QString& extension,
                                      const RequestTicket& ticket) {
    QList<FolderModel::Entry> entries;
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return entries;
    const QString suffix = extension.isEmpty() ? QString() : u'.' + extension;
    // Without QDir::Hidden the names starting with "." stay out; without QDir::System so do
    // devices, sockets and broken links.
    QDirIterator it(path, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        if (!ticket.current()) return {};
        it.next();
        const QFileInfo info = it.fileInfo();
        const bool is_folder = info.isDir();
        if (!is_folder && !suffix.isEmpty() &&
            !info.fileName().endsWith(suffix, Qt::CaseInsensitive)) {
            continue;
        }
        entries.append({info.fileName(), info.filePath(), is_folder});
    }
    // Names in Spanish order, as a file manager shows them: "Ñ" after "N", accents and case
    // aside, and the numbers in names by value ("2" before "10").
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(entries.begin(), entries.end(),
              [&collator](const FolderModel::Entry& a, const FolderModel::Entry& b) {
                  if (a.is_folder != b.is_folder) return a.is_folder;
                  const int order = collator.compare(a.name, b.name);
                  return order != 0 ? order < 0 : a.name < b.name;
              });
    return entries;
}

}  // namespace

FolderModel::FolderModel(QObject* parent) : QAbstractListModel(parent) {
    pool_.setMaxThreadCount(reading_threads);
}

FolderModel::~FolderModel() {
    // Reads still running stop at their next entry; the queued ones never start.
    requests_->advance();
    pool_.clear();
    pool_.waitForDone();
    queued_calls_done();
}

void FolderModel::setFolder(const QUrl& folder) {
    if (folder == folder_) return;
    folder_ = folder;
    request();
    emit folderChanged();
}

void FolderModel::setExtension(const QString& extension) {
    if (extension == extension_) return;
    extension_ = extension;
    request();
    emit extensionChanged();
}

void FolderModel::classBegin() {
    deferred_ = true;
}

void FolderModel::componentComplete() {
    deferred_ = false;
    request();
}

void FolderModel::request() {
    if (deferred_) return;
    const RequestTicket ticket = requests_->start();
    // Reads that have not started yet answer superseded requests.
    pool_.clear();
    set_ready(false);
    // The rows of the folder left behind go at once: none of them may be picked in the new one.
    // With a reset rather than a removal: a list view applies removals only when it next lays
    // out, and a reset coming before that leaves the removed row's delegate behind in the view,
    // still holding the old folder's entry.
    if (!entries_.isEmpty()) {
        beginResetModel();
        entries_.clear();
        endResetModel();
        emit countChanged();
    }
    if (folder_.isEmpty()) return;
    // A URL that is no local file reads as a folder that cannot be read.
    pool_.start(queued_call([this, ticket, path = folder_.toLocalFile(), extension = extension_] {
        QList<Entry> entries = read_folder(path, extension, ticket);
        if (!ticket.current()) return;
        // Queued to the model: dropped with it if it is destroyed before the UI thread gets here.
        post_queued_call(this, queued_call([this, ticket, entries = std::move(entries)]() mutable {
                             show(ticket, std::move(entries));
                         }));
    }));
}

void FolderModel::show(const RequestTicket& ticket, QList<Entry> entries) {
    if (!ticket.current()) return;
    const bool recounted = entries.size() != entries_.size();
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
    if (recounted) emit countChanged();
    set_ready(true);
}

void FolderModel::set_ready(bool ready) {
    if (ready == ready_) return;
    ready_ = ready;
    emit readyChanged();
}

QString FolderModel::fileName(int row) const {
    return row >= 0 && row < count() ? entries_.at(row).name : QString();
}

bool FolderModel::isFolder(int row) const {
    return row >= 0 && row < count() && entries_.at(row).is_folder;
}

QString FolderModel::filePath(int row) const {
    return row >= 0 && row < count() ? entries_.at(row).path : QString();
}

int FolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Entry& entry = entries_.at(index.row());
    switch (role) {
        case FileNameRole:
            return entry.name;
        case IsFolderRole:
            return entry.is_folder;
        case FilePathRole:
            return entry.path;
        default:
            return {};
    }
}

QHash<int, QByteArray> FolderModel::roleNames() const {
    return {{FileNameRole, "fileName"}, {IsFolderRole, "isFolder"}, {FilePathRole, "filePath"}};
}

}  // namespace dosario::gui
