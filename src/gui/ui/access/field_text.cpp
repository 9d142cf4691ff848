#include "gui/ui/access/field_text.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QQuickItem>
#include <QRectF>
#include <QTextBoundaryFinder>

namespace dosario::gui {
namespace {

// TextInput.echoMode: what the field shows of its text.
constexpr int kEchoNormal = 0;
constexpr int kEchoNone = 1;
// The mask of a password field whose own mask character is unset.
constexpr char16_t kMask = u'\u25CF';

bool is_input(const QObject* o) {
    return o->inherits("QQuickTextInput");
}

bool is_edit(const QObject* o) {
    return o->inherits("QQuickTextEdit");
}

/// One unit of a text by one boundary type: [start, end).
struct Span {
    int start = 0;
    int end = 0;
};

/// The units of `text` by `boundary`, in order, from 0 to its end. A character ends with an empty
/// unit at the end of the text (there is no character there), and so does a text that ends with a
/// line break (the empty line after it). A word runs from its start to the next word's start, so
/// the spaces after it are in it and so is what comes before the first word: the end of the text
/// belongs to the last word.
std::vector<Span> units(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int n = static_cast<int>(text.size());
    std::vector<int> starts{0};
    const auto add = [&](int at) {
        if (at > starts.back() && at <= n) starts.push_back(at);
    };
    // Each step of a boundary finder moves forward or fails (-1), so these loops end.
    const auto each_boundary = [&](QTextBoundaryFinder::BoundaryType type, auto&& take) {
        QTextBoundaryFinder finder(type, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < n; at = finder.toNextBoundary())
            take(static_cast<int>(at), finder.boundaryReasons());
    };
    switch (boundary) {
        case QAccessible::CharBoundary:
            each_boundary(QTextBoundaryFinder::Grapheme,
                          [&](int at, QTextBoundaryFinder::BoundaryReasons) { add(at); });
            add(n);
            break;
        case QAccessible::WordBoundary:
            each_boundary(QTextBoundaryFinder::Word,
                          [&](int at, QTextBoundaryFinder::BoundaryReasons reasons) {
                              if (reasons & QTextBoundaryFinder::StartOfItem) add(at);
                          });
            break;
        case QAccessible::SentenceBoundary:
            each_boundary(QTextBoundaryFinder::Sentence,
                          [&](int at, QTextBoundaryFinder::BoundaryReasons) { add(at); });
            break;
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            for (int i = 0; i < n; ++i) {
                const QChar c = text[i];
                if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                    add(i + 1);
            }
            break;
        case QAccessible::NoBoundary:
            break;
    }
    std::vector<Span> out;
    out.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        out.push_back({starts[i], i + 1 < starts.size() ? starts[i + 1] : n});
    }
    return out;
}

/// `property` of `object` read as a number.
int number(const QObject* object, const char* property) {
    return object->property(property).toInt();
}

/// Whether the field `o` shows the text it holds (not a password's mask, nor nothing).
bool shows_value(const QObject* o) {
    return is_edit(o) || number(o, "echoMode") == kEchoNormal;
}

/// `text` of the field `o` as the screen shows it: the text itself, as many mask characters, or
/// nothing.
QString as_shown(const QObject* o, const QString& text) {
    if (shows_value(o)) return text;
    if (number(o, "echoMode") == kEchoNone) return {};
    // A password (also while being edited): one mask character for each character, never the
    // characters themselves.
    const QString mask = o->property("passwordCharacter").toString();
    return QString(text.size(), mask.isEmpty() ? QChar(kMask) : mask[0]);
}

QAccessible::UpdateHandler next_update = nullptr;

void tell_change(QAccessibleEvent* event);

/// Hands `event` on as Qt does: to the handler installed before, or else to the platform's
/// bridge, which Qt calls when no handler is installed (so none is, for the time of this call).
void deliver(QAccessibleEvent* event) {
    if (next_update != nullptr) {
        next_update(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tell_change);
}

/// Every accessibility event of the program passes here: a text change of a field that hides its
/// text goes on with the text as shown, everything else as it is.
void tell_change(QAccessibleEvent* event) {
    QObject* field = event->object();
    const QAccessible::Event type = event->type();
    const bool change = type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                        type == QAccessible::TextUpdated;
    if (!change || !FieldText::serves(field) || shows_value(field)) {
        deliver(event);
        return;
    }
    if (type == QAccessible::TextInserted) {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent shown(field, e->changePosition(),
                                         as_shown(field, e->textInserted()));
        shown.setCursorPosition(e->cursorPosition());
        deliver(&shown);
    } else if (type == QAccessible::TextRemoved) {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent shown(field, e->changePosition(),
                                         as_shown(field, e->textRemoved()));
        shown.setCursorPosition(e->cursorPosition());
        deliver(&shown);
    } else {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent shown(field, e->changePosition(),
                                         as_shown(field, e->textRemoved()),
                                         as_shown(field, e->textInserted()));
        shown.setCursorPosition(e->cursorPosition());
        deliver(&shown);
    }
}

}  // namespace

void FieldText::install_change_reports() {
    static const bool installed = [] {
        next_update = QAccessible::installUpdateHandler(tell_change);
        return true;
    }();
    (void)installed;
}

bool FieldText::serves(const QObject* object) {
    return object != nullptr && (is_input(object) || is_edit(object));
}

FieldText::FieldText(QQuickItem* field) : field_(field) {}

QString FieldText::shown() const {
    if (field_ == nullptr) return {};
    if (is_edit(field_)) {
        // Its plain text, whatever its format: one character for each position.
        QString plain;
        QMetaObject::invokeMethod(field_, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                  Q_ARG(int, number(field_, "length")));
        return plain;
    }
    return as_shown(field_, field_->property("text").toString());
}

QString FieldText::name(const QString& given) const {
    if (field_ == nullptr || !given.isEmpty()) return given;
    return field_->property("placeholderText").toString();
}

QString FieldText::description(const QString& given) const {
    if (field_ == nullptr) return given;
    const QString placeholder = field_->property("placeholderText").toString();
    if (placeholder.isEmpty() || (!given.isEmpty() && given != placeholder)) return given;
    // Shown while the field holds nothing, typed or being composed.
    const bool empty =
        number(field_, "length") == 0 && field_->property("preeditText").toString().isEmpty();
    return empty ? placeholder : QString();
}

int FieldText::characterCount() const {
    return static_cast<int>(shown().size());
}

QString FieldText::text(int startOffset, int endOffset) const {
    const QString s = shown();
    const int n = static_cast<int>(s.size());
    // An end past the text, or -1, is its end.
    const int end = endOffset < 0 || endOffset > n ? n : endOffset;
    const int start = std::clamp(startOffset, 0, end);
    return s.mid(start, end - start);
}

QString FieldText::unit_text(Unit which, int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const {
    const QString s = shown();
    const int n = static_cast<int>(s.size());
    Span span;
    if (offset < 0 || offset > n) {
        // A place outside the text holds nothing, nor is anything before or after it.
        span.start = span.end = offset < 0 ? 0 : n;
    } else {
        const auto all = units(s, boundaryType);
        // The unit that holds the offset: the last one starting at or before it.
        const auto at = std::prev(std::upper_bound(
            all.begin(), all.end(), offset, [](int o, const Span& u) { return o < u.start; }));
        if (which == Unit::At) {
            span = *at;
        } else if (which == Unit::Before) {
            span = at == all.begin() ? Span{at->start, at->start} : *std::prev(at);
        } else {
            span = std::next(at) == all.end() ? Span{at->end, at->end} : *std::next(at);
        }
    }
    *startOffset = span.start;
    *endOffset = span.end;
    return s.mid(span.start, span.end - span.start);
}

QString FieldText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                int* startOffset, int* endOffset) const {
    return unit_text(Unit::At, offset, boundaryType, startOffset, endOffset);
}

QString FieldText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                    int* startOffset, int* endOffset) const {
    return unit_text(Unit::Before, offset, boundaryType, startOffset, endOffset);
}

QString FieldText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                   int* startOffset, int* endOffset) const {
    return unit_text(Unit::After, offset, boundaryType, startOffset, endOffset);
}

QString FieldText::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    // One run over the whole text, of the field's own (default) attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

std::pair<int, int> FieldText::selected() const {
    if (field_ == nullptr) return {0, 0};
    const int n = characterCount();
    const int start = std::clamp(number(field_, "selectionStart"), 0, n);
    const int end = std::clamp(number(field_, "selectionEnd"), 0, n);
    return {std::min(start, end), std::max(start, end)};
}

int FieldText::selectionCount() const {
    const auto [start, end] = selected();
    return start < end ? 1 : 0;
}

void FieldText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const auto [start, end] = selected();
    const bool one = selectionIndex == 0 && start < end;
    *startOffset = one ? start : 0;
    *endOffset = one ? end : 0;
}

bool FieldText::writable() const {
    return field_ != nullptr && field_->isEnabled();
}

void FieldText::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0 || !writable()) return;
    const int n = characterCount();
    QMetaObject::invokeMethod(field_, "select", Q_ARG(int, std::clamp(startOffset, 0, n)),
                              Q_ARG(int, std::clamp(endOffset, 0, n)));
}

void FieldText::addSelection(int startOffset, int endOffset) {
    // A field holds one selection: the new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void FieldText::removeSelection(int selectionIndex) {
    if (selectionIndex != 0 || !writable()) return;
    QMetaObject::invokeMethod(field_, "deselect");
}

int FieldText::cursorPosition() const {
    if (field_ == nullptr) return 0;
    return std::clamp(number(field_, "cursorPosition"), 0, characterCount());
}

void FieldText::setCursorPosition(int position) {
    if (!writable()) return;
    field_->setProperty("cursorPosition", std::clamp(position, 0, characterCount()));
}

QRect FieldText::characterRect(int offset) const {
    if (field_ == nullptr || offset < 0 || offset >= characterCount()) return {};
    const auto caret = [&](int at) {
        QRectF r;
        QMetaObject::invokeMethod(field_, "positionToRectangle", Q_RETURN_ARG(QRectF, r),
                                  Q_ARG(int, at));
        return r;
    };
    const QRectF here = caret(offset);
    const QRectF next = caret(offset + 1);
    // From this caret place to the next one on the same line.
    const qreal width =
        qAbs(next.y() - here.y()) < 0.5 && next.x() > here.x() ? next.x() - here.x() : here.width();
    const QPointF top_left = field_->mapToGlobal(here.topLeft());
    return QRectF(top_left, QSizeF(std::max<qreal>(width, 1), here.height())).toRect();
}

int FieldText::offsetAtPoint(const QPoint& point) const {
    if (field_ == nullptr) return -1;
    const QPointF local = field_->mapFromGlobal(QPointF(point));
    if (!field_->contains(local)) return -1;
    // The caret place nearest the point, as the field itself tells an input method (which takes
    // the null point for the caret itself).
    const QPointF asked = local.isNull() ? QPointF(0.01, 0.01) : local;
    QVariant at;
    QMetaObject::invokeMethod(field_, "inputMethodQuery", Q_RETURN_ARG(QVariant, at),
                              Q_ARG(Qt::InputMethodQuery, Qt::ImCursorPosition),
                              Q_ARG(QVariant, QVariant(asked)));
    if (!at.isValid()) return -1;
    return std::clamp(at.toInt(), 0, characterCount());
}

void FieldText::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {
    // The field keeps its caret in view itself; nothing else scrolls it.
}

}  // namespace dosario::gui
