pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Dosario.Core
import Dosario.Widgets

// The save dialog of the downloads: a title, the folder shown with its sub-folders and the files
// of the one filter, a file name field holding the proposed name, "Guardar" and "Cancelar". A
// name without extension gets the filter's; a folder's name (or path) opens that folder; an
// existing file is replaced only once the user confirms; a name holding a control character (a
// pasted line break, a direction override that shows it as another name) is refused and stays in
// the field. It opens as soon as it is created, centred over its parent and kept inside it, and
// reports the choice once through `finished`. Assistive technology knows it by its title.
PlacedPopup {
    id: root

    // The proposed name, without folder.
    property string fileName: ""
    // The filter's label, such as "Documento PDF (*.pdf)", and its extension.
    property string filterName: ""
    property string extension: ""
    property string title: ""
    // Where it opens (a file URL); when that is no folder, in the user's downloads folder.
    property url startFolder: ""
    // The folder shown (a file URL). The list reads it from the start, so it never lists another
    // folder first.
    property url folder: SavePaths.isFolder(startFolder) ? startFolder : SavePaths.startFolder()
    // The existing file that the next "Guardar" replaces, once the user was told.
    property string replacePath: ""
    // Why the typed name cannot be used ("" while it can).
    property string problem: ""
    // The "Guardar" that gave the problem or the question (NoticeSerial): each is told, even
    // when it says what the last one said.
    property int messageSerial: 0
    // The choice has been reported; the dialog reports only once.
    property bool answered: false
    // The entry of the folder shown that becomes the list's current one once its rows come: the
    // folder just left when going up ("" for none).
    property string comingFrom: ""

    signal finished(bool accepted, url fileUrl)

    // Reports the choice once and closes.
    function answer(accepted: bool, fileUrl: url) {
        if (answered)
            return
        answered = true
        close()
        finished(accepted, fileUrl)
    }

    // Takes `fileUrl` as the chosen file, as if the user had picked it (for scripted runs).
    function choose(fileUrl: url) {
        answer(true, fileUrl)
    }

    function reject() {
        answer(false, "")
    }

    // Closes without reporting anything: another download's dialog takes this one's place.
    function dismiss() {
        answered = true
        close()
    }

    // Shows `url`'s folder; the typed name and any warning start afresh. Its entry named
    // `current` (a folder) is the list's current one once the rows come.
    function openFolder(url: url, current: string) {
        folder = url
        comingFrom = current
        list.currentIndex = -1
        replacePath = ""
        problem = ""
        // The same folder again is read no more.
        if (folderModel.ready)
            pickCurrent()
    }

    // The folder above the one shown, with the folder just left as the current entry.
    function goUp() {
        const above = SavePaths.folderOf(folder)
        const path = SavePaths.pathOf(folder).replace(/\/+$/, "")
        if (SavePaths.pathOf(above) !== SavePaths.pathOf(folder))
            openFolder(above, path.substring(path.lastIndexOf("/") + 1))
    }

    // Once a folder's rows have come: the entry the dialog came from is current, else the first
    // one while the list has the keyboard focus, so that the list never holds the focus without
    // a current entry (which a screen reader is told of as focused and selected).
    function pickCurrent() {
        let row = -1
        for (let i = 0; comingFrom !== "" && i < folderModel.count && folderModel.isFolder(i);
             ++i) {
            if (folderModel.fileName(i) === comingFrom) {
                row = i
                break
            }
        }
        comingFrom = ""
        if (row < 0 && list.activeFocus && folderModel.count > 0)
            row = 0
        if (row >= 0)
            list.currentIndex = row
    }

    // Says why the typed name cannot be used, or asks before replacing the file at `path`.
    function warn(why: string, path: string) {
        messageSerial = NoticeSerial.next()
        replacePath = path
        problem = why
    }

    // Puts `name` in the name field with its part before the extension selected.
    function proposeName(name: string) {
        nameField.text = name
        const dot = name.lastIndexOf(".")
        nameField.select(0, dot > 0 ? dot : name.length)
    }

    // "Guardar": saves under the typed name, opens the folder it names, asks before replacing a
    // file, or says why the name cannot be used.
    function save() {
        const choice = SavePaths.choose(folder, nameField.text, extension)
        const shown = choice.path.substring(choice.path.lastIndexOf("/") + 1) || choice.path
        switch (choice.action) {
        case SavePaths.OpenFolder:
            openFolder(SavePaths.urlOf(choice.path), "")
            proposeName(fileName)
            break
        case SavePaths.Save:
            answer(true, SavePaths.urlOf(choice.path))
            break
        case SavePaths.Replace:
            if (replacePath === choice.path) {
                answer(true, SavePaths.urlOf(choice.path))
            } else {
                warn("", choice.path)
            }
            break
        case SavePaths.MissingFolder:
            warn(qsTranslate("SaveFileDialog", "La carpeta «%1» no existe.").arg(choice.path), "")
            break
        case SavePaths.NotAFile:
            warn(qsTranslate("SaveFileDialog", "«%1» no es un archivo.").arg(shown), "")
            break
        case SavePaths.ControlCharacter:
            warn(qsTranslate(
                     "SaveFileDialog",
                     "El nombre no puede llevar saltos de línea ni otros caracteres de control."),
                 "")
            break
        default:
            break
        }
    }

    // A row of the list chosen with a double click or Enter: a folder opens, a file is saved to.
    function activate(row: int) {
        if (row < 0 || row >= folderModel.count)
            return
        if (folderModel.isFolder(row)) {
            openFolder(SavePaths.urlOf(folderModel.filePath(row)), "")
        } else {
            nameField.text = folderModel.fileName(row)
            save()
        }
    }

    objectName: "save-file-dialog"
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    // Centred over the parent; the margins keep it inside the window when the window is small.
    margins: 16
    padding: 20
    width: Math.min(720, (parent ? parent.width : 720) - 2 * margins)
    height: Math.min(540, (parent ? parent.height : 540) - 2 * margins)
    placeX: parent ? Math.round((parent.width - width) / 2) : 0
    placeY: parent ? Math.round((parent.height - height) / 2) : 0
    opener: null
    accessibleName: title

    onClosed: reject()
    Component.onCompleted: {
        proposeName(fileName)
        open()
        nameField.forceActiveFocus()
    }

    Overlay.modal: Rectangle {
        color: Colors.overlay40
    }

    background: Rectangle {
        color: Theme.background
        border.width: 1
        border.color: Theme.controlBorderBottom
        radius: 8
    }

    // The folder's sub-folders, then its files of the filter's extension, each by name; read off
    // the UI thread, always showing the folder asked for last.
    FolderModel {
        id: folderModel

        folder: root.folder
        extension: root.extension
        onReadyChanged: {
            if (ready)
                root.pickCurrent()
        }
    }

    // Ids inside the content are meant to exist from the start.
    // qmllint disable deferred-property-id
    contentItem: BoxLayout {
        orientation: Qt.Vertical
        spacing: 12

        Text {
            objectName: "save-title"
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: 700
            color: Theme.textPrimary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BoxLayout {
            objectName: "folder-row"
            orientation: Qt.Horizontal
            spacing: 8

            Text {
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("SaveFileDialog", "Guardar en:")
                font.pixelSize: 13
                color: Theme.textSecondary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "folder-path"
                verticalAlignment: Text.AlignVCenter
                text: SavePaths.pathOf(root.folder)
                textFormat: Text.PlainText
                // The end of a long path names the folder; its start gives way.
                elide: Text.ElideLeft
                font.pixelSize: 13
                color: Theme.textPrimary
                BoxLayout.horizontalStretch: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Button {
                objectName: "up-button"
                // The dialog's buttons take the keyboard focus from Tab only: after a click the
                // name field keeps it, and Enter still saves.
                focusPolicy: Qt.TabFocus
                text: "↑"
                BoxLayout.fixedWidth: 40
                enabled: SavePaths.pathOf(root.folder) !== "/"
                Accessible.name: qsTranslate("SaveFileDialog", "Carpeta superior")
                ToolTip.visible: hovered
                ToolTip.text: Accessible.name
                onClicked: root.goUp()
            }
        }

        Rectangle {
            objectName: "folder-frame"
            color: Colors.white
            border.width: 1
            border.color: Theme.border
            radius: 4
            BoxLayout.verticalStretch: 1

            ListView {
                id: list
                objectName: "folder-list"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                reuseItems: true
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                model: folderModel
                // A list of named entries, as the platform's dialog shows the folder: Up and Down
                // move the current entry, which holds the focus within the list (and so is
                // reported focused), Enter opens or saves it, Backspace goes up a folder.
                activeFocusOnTab: true
                Accessible.role: Accessible.List
                Accessible.name: qsTranslate("SaveFileDialog", "Carpetas y archivos")
                ScrollBar.vertical: NamedScrollBar {}
                // Reached with the keyboard, the list starts at its first entry.
                onActiveFocusChanged: {
                    if (activeFocus && currentIndex < 0 && count > 0)
                        currentIndex = 0
                }
                Keys.onReturnPressed: root.activate(currentIndex)
                Keys.onEnterPressed: root.activate(currentIndex)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Backspace) {
                        root.goUp()
                        event.accepted = true
                    }
                }

                delegate: Rectangle {
                    id: row

                    required property int index
                    required property string fileName
                    required property bool isFolder

                    readonly property bool current: ListView.isCurrentItem

                    objectName: "folder-row-" + index
                    width: ListView.view.width
                    height: 30
                    focus: current
                    color: current ? Theme.selectionBackground
                                   : rowArea.containsMouse ? Colors.slate100 : Colors.transparent
                    // The entry speaks for its texts.
                    Accessible.role: Accessible.ListItem
                    Accessible.name: fileName
                    Accessible.focusable: true
                    Accessible.selectable: true
                    Accessible.selected: current

                    Text {
                        id: icon
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.isFolder ? "📁" : "📄"
                        font.pixelSize: 14
                        Accessible.ignored: true
                    }

                    Text {
                        objectName: "row-name"
                        anchors.left: icon.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: row.current ? Theme.selectionForeground : Theme.textPrimary
                        Accessible.ignored: true
                    }

                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            list.currentIndex = row.index
                            if (!row.isFolder)
                                nameField.text = row.fileName
                        }
                        onDoubleClicked: root.activate(row.index)
                    }

                    HiddenWhilePooled {
                        row: row
                    }
                }

                Text {
                    objectName: "empty-folder"
                    anchors.centerIn: parent
                    visible: folderModel.ready && folderModel.count === 0
                    text: qsTranslate("SaveFileDialog", "Esta carpeta está vacía.")
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }
        }

        BoxLayout {
            objectName: "name-row"
            orientation: Qt.Horizontal
            spacing: 8

            Text {
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("SaveFileDialog", "Nombre de archivo:")
                font.pixelSize: 13
                color: Theme.textSecondary
                BoxLayout.fixedWidth: 130
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            TextField {
                id: nameField
                objectName: "file-name-field"
                selectByMouse: true
                BoxLayout.horizontalStretch: 1
                Accessible.name: qsTranslate("SaveFileDialog", "Nombre de archivo:")
                // A new name, typed or picked in the list, takes back any question or warning.
                onTextChanged: {
                    root.replacePath = ""
                    root.problem = ""
                }
                onAccepted: root.save()
            }
        }

        BoxLayout {
            objectName: "filter-row"
            orientation: Qt.Horizontal
            spacing: 8

            Text {
                verticalAlignment: Text.AlignVCenter
                text: qsTranslate("SaveFileDialog", "Tipo:")
                font.pixelSize: 13
                color: Theme.textSecondary
                BoxLayout.fixedWidth: 130
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Text {
                objectName: "filter-name"
                verticalAlignment: Text.AlignVCenter
                text: root.filterName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Theme.textPrimary
                BoxLayout.horizontalStretch: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        BoxLayout {
            objectName: "button-row"
            orientation: Qt.Horizontal
            spacing: 8

            NoticeText {
                objectName: "save-message"
                failure: root.problem !== ""
                serial: root.messageSerial
                verticalAlignment: Text.AlignVCenter
                text: root.problem !== "" ? root.problem
                    : root.replacePath !== ""
                      ? qsTranslate("SaveFileDialog", "«%1» ya existe. ¿Desea reemplazarlo?")
                            .arg(root.replacePath.substring(root.replacePath.lastIndexOf("/") + 1))
                      : ""
                elide: Text.ElideMiddle
                font.pixelSize: 13
                color: root.problem !== "" ? Theme.danger : Colors.amber700
                BoxLayout.horizontalStretch: 1
            }

            Button {
                objectName: "cancel-button"
                focusPolicy: Qt.TabFocus
                text: qsTranslate("SaveFileDialog", "Cancelar")
                onClicked: root.reject()
            }

            Button {
                objectName: "save-button"
                focusPolicy: Qt.TabFocus
                text: root.replacePath !== "" ? qsTranslate("SaveFileDialog", "Reemplazar")
                                              : qsTranslate("SaveFileDialog", "Guardar")
                highlighted: true
                enabled: nameField.text.trim() !== ""
                onClicked: root.save()
            }
        }
    }
}
