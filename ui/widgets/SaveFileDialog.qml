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

    signal finished(bool accepted, string fileUrl)

    objectName: "save-file-dialog"
    fileMode: FileDialog.SaveFile
    nameFilters: [filterName]
    defaultSuffix: extension
    selectedFile: "file:" + fileName

    onAccepted: finished(true, selectedFile.toString())
    onRejected: finished(false, "")
    Component.onCompleted: open()
}
