pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs

// The save dialog of the downloads: a title, a proposed file name and one filter. It opens as
// soon as it is created and reports the choice once through `finished`.
FileDialog {
    id: dialog

    // The proposed name, without folder (the dialog picks its start folder).
    property string fileName: ""
    // The filter's label, such as "Documento PDF (*.pdf)", and its extension.
    property string filterName: ""
    property string extension: ""
    // The choice has been reported; the dialog reports only once.
    property bool answered: false

    signal finished(bool accepted, url fileUrl)

    // Reports the choice once.
    function answer(accepted: bool, fileUrl: url) {
        if (answered)
            return
        answered = true
        finished(accepted, fileUrl)
    }

    // Takes `fileUrl` as the chosen file, as if the user had picked it (for scripted runs).
    function choose(fileUrl: url) {
        answer(true, fileUrl)
    }

    objectName: "save-file-dialog"
    fileMode: FileDialog.SaveFile
    nameFilters: [filterName]
    defaultSuffix: extension
    selectedFile: "file:" + fileName

    onAccepted: answer(true, selectedFile)
    onRejected: answer(false, "")
    Component.onCompleted: open()
}
