#pragma once
// What assistive technology reads of the text of a text field: the accessible text interface of
// every Qt Quick text field of the program.

#include <utility>

#include <QAccessible>
#include <QPointer>
#include <QString>

class QQuickItem;

namespace dosario::gui {

/// @brief The accessible text of one Qt Quick text field (TextInput, TextField, TextEdit,
/// TextArea), read from the field's own properties.
///
/// The text is what the screen shows: a field that hides what is typed (a password) gives one
/// mask character for each character it holds, and nothing of the value, to every query (its
/// text, the text at or around any offset, its selection); a field that shows nothing of it gives
/// no text at all. Every offset is taken within the text, so any query, at any offset and by any
/// boundary, answers at once with a range inside the text. The text has one attribute run, which
/// covers it whole: a screen reader that reads a line run by run reads all of it.
///
/// A line runs up to and with its line break. A word runs from its start to the next word's
/// start (the spaces after it are in it), and the end of the text belongs to the last word, as a
/// screen reader asks for the word at a caret at the end. There is no character at the end of the
/// text; a place outside the text holds nothing.
class FieldText final : public QAccessibleTextInterface {
  public:
    /// Whether `object` is a text field that this interface serves.
    [[nodiscard]] static bool serves(const QObject* object);

    explicit FieldText(QQuickItem* field);

    /// The text as the screen shows it (what every query answers from).
    [[nodiscard]] QString shown() const;

    /// The name of the field, from `given` (what its item names it by): a field that names
    /// itself by nothing else is named by its placeholder text, whatever it holds, as the label
    /// it shows while empty stands for it all along; a name given stays as given.
    [[nodiscard]] QString name(const QString& given) const;

    /// The description of the field, from `given` (what its item describes it by): the
    /// placeholder text stands in the field only while the field is empty, and is offered only
    /// then; any other description stays as given.
    [[nodiscard]] QString description(const QString& given) const;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    /// Installs (once per process) the rule that a text change of a field that hides its text
    /// is told to assistive technology as the screen shows it: a password's characters, inserted
    /// or removed, as as many mask characters. Qt Quick tells the characters themselves.
    static void install_change_reports();

  private:
    enum class Unit { Before, At, After };
    QString unit_text(Unit which, int offset, QAccessible::TextBoundaryType boundaryType,
                      int* startOffset, int* endOffset) const;
    /// The field's selection as offsets into the shown text.
    [[nodiscard]] std::pair<int, int> selected() const;
    [[nodiscard]] bool writable() const;

    QPointer<QQuickItem> field_;
};

}  // namespace dosario::gui
