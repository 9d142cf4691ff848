#include "gui/ui/charts/path_commands.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace dosario::gui::charts {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A number too large or too small for a double (`digits` without a leading "+"): infinity or
// zero, with its sign.
double beyond_range(std::string_view digits) {
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    const std::size_t e = digits.find_first_of("eE");
    const std::string_view mantissa = digits.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view power = digits.substr(e + 1);
        if (!power.empty() && power.front() == '+') power.remove_prefix(1);
        if (std::from_chars(power.data(), power.data() + power.size(), exponent).ec !=
            std::errc()) {
            exponent = power.front() == '-' ? -100000 : 100000;  // itself out of range
        }
    }
    // The power of ten of the first significant digit.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return negative ? -0.0 : 0.0;
    const long long magnitude = first < point ? static_cast<long long>(point - first) - 1
                                              : -static_cast<long long>(first - point);
    const double value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

// Reads the commands word by word: a command letter or a number; any other character only
// separates. A number is an optional sign, then digits with an optional point and fraction or a
// point and a fraction, then an optional exponent (a letter e with at least one digit): the
// decimal form std::from_chars reads, with a "+" allowed in front.
class Lexer {
  public:
    // `text` holds the commands with every character beyond ASCII as a blank.
    explicit Lexer(std::string_view text) : text_(text) { scan(); }

    [[nodiscard]] bool at_end() const { return kind_ == Kind::End; }
    [[nodiscard]] bool at_letter() const { return kind_ == Kind::Letter; }

    /// Takes the next word, which is a letter.
    char take_letter() {
        const char c = letter_;
        scan();
        return c;
    }

    /// Takes the next word if it is a number.
    bool take_number(double& out) {
        if (kind_ != Kind::Number) return false;
        out = number_;
        scan();
        return true;
    }

  private:
    enum class Kind { End, Letter, Number };

    // Whether a number starts at `p`: a digit, or a point before a digit, after an optional sign.
    [[nodiscard]] bool number_at(std::size_t p) const {
        if (text_[p] == '+' || text_[p] == '-') ++p;
        if (p >= text_.size()) return false;
        return is_digit(text_[p]) ||
               (text_[p] == '.' && p + 1 < text_.size() && is_digit(text_[p + 1]));
    }

    void scan() {
        while (pos_ < text_.size()) {
            if (number_at(pos_)) {
                const std::size_t from = text_[pos_] == '+' ? pos_ + 1 : pos_;
                const char* const begin = text_.data() + from;
                const auto [end, ec] = std::from_chars(begin, text_.data() + text_.size(), number_);
                if (ec == std::errc::result_out_of_range) {
                    number_ = beyond_range(std::string_view(begin, end - begin));
                }
                kind_ = Kind::Number;
                pos_ = static_cast<std::size_t>(end - text_.data());
                return;
            }
            const char c = text_[pos_++];
            if (is_letter(c)) {
                kind_ = Kind::Letter;
                letter_ = c;
                return;
            }
        }
        kind_ = Kind::End;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Kind kind_ = Kind::End;
    char letter_ = 0;
    double number_ = 0;
};

}  // namespace

QList<QPolygonF> parse_path_commands(QStringView commands) {
    // Only ASCII letters and numbers mean something; the text is read as 8-bit characters.
    std::array<char, 256> small;  // NOLINT: filled below
    std::string large;
    char* chars = small.data();
    const auto length = static_cast<std::size_t>(commands.size());
    if (length > small.size()) {
        large.resize(length);
        chars = large.data();
    }
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t c = commands[static_cast<qsizetype>(i)].unicode();
        chars[i] = c < 0x80 ? static_cast<char>(c) : ' ';
    }
    Lexer lexer(std::string_view(chars, length));
    QList<QPolygonF> out;
    QPolygonF* current = nullptr;  // the sub-path being drawn, inside `out`
    // The points of a sub-path: at most one per two characters of the commands.
    const qsizetype room = commands.size() / 2 + 1;
    const auto begin_subpath = [&](double x, double y) {
        QPolygonF line;
        line.reserve(room);
        line.append(QPointF(x, y));
        out.append(std::move(line));
        current = &out.back();
    };
    char command = 0;
    double x = 0;
    double y = 0;
    double start_x = 0;
    double start_y = 0;
    while (!lexer.at_end()) {
        if (lexer.at_letter()) command = lexer.take_letter();
        const bool relative = command >= 'a' && command <= 'z';
        double nx = 0;
        double ny = 0;
        switch (command & ~0x20) {  // upper case
            case 'M': {
                const bool read_x = lexer.take_number(nx);
                if (!read_x || !lexer.take_number(ny)) return {};
                x = relative ? x + nx : nx;
                y = relative ? y + ny : ny;
                start_x = x;
                start_y = y;
                begin_subpath(x, y);
                // Further pairs after a move-to are line-tos.
                command = relative ? 'l' : 'L';
                break;
            }
            case 'L': {
                const bool read_x = lexer.take_number(nx);
                if (!read_x || !lexer.take_number(ny) || current == nullptr) return {};
                x = relative ? x + nx : nx;
                y = relative ? y + ny : ny;
                current->append(QPointF(x, y));
                break;
            }
            case 'H':
                if (!lexer.take_number(nx) || current == nullptr) return {};
                x = relative ? x + nx : nx;
                current->append(QPointF(x, y));
                break;
            case 'V':
                if (!lexer.take_number(ny) || current == nullptr) return {};
                y = relative ? y + ny : ny;
                current->append(QPointF(x, y));
                break;
            case 'Z':
                if (current == nullptr) return {};
                x = start_x;
                y = start_y;
                current->append(QPointF(x, y));
                begin_subpath(x, y);
                command = 0;
                break;
            default:
                return {};
        }
    }
    return out;
}

double ViewBoxFit::uniform_scale() const {
    return std::max(0.0, std::min((width - stroke_width) / 100, (height - stroke_width) / 100));
}

QPointF ViewBoxFit::map(QPointF p) const {
    QPolygonF one{p};
    return fit_polylines({one}, *this).front().front();
}

QList<QPolygonF> fit_polylines(const QList<QPolygonF>& lines, const ViewBoxFit& fit,
                               QPointF offset) {
    // Written as the QML side maps a single point, so that both give the same numbers.
    const double inset = fit.stroke_width / 2;
    const double span_x = fit.width - fit.stroke_width;
    const double span_y = fit.height - fit.stroke_width;
    const double scale = fit.uniform_scale();
    const double centre_x = fit.width / 2;
    const double centre_y = fit.height / 2;
    QList<QPolygonF> out;
    out.reserve(lines.size());
    for (const QPolygonF& line : lines) {
        QPolygonF mapped(line.size());
        QPointF* to = mapped.data();
        for (const QPointF& p : line) {
            const QPointF at =
                fit.uniform
                    ? QPointF(centre_x + (p.x() - 50) * scale, centre_y + (p.y() - 50) * scale)
                    : QPointF(inset + p.x() / 100 * span_x, inset + p.y() / 100 * span_y);
            *to++ = at + offset;
        }
        out.append(std::move(mapped));
    }
    return out;
}

}  // namespace dosario::gui::charts
