#pragma once
// Requests and responses of the HTTP client: method, address, headers, query and body.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dosario::gui {

/// @brief Header list with case-insensitive look-up; names keep their spelling.
class HttpHeaders {
  public:
    void add(std::string name, std::string value) {
        items_.emplace_back(std::move(name), std::move(value));
    }
    /// The first value of `name`, compared without regard to case.
    [[nodiscard]] std::optional<std::string_view> get(std::string_view name) const;
    [[nodiscard]] bool contains(std::string_view name) const { return get(name).has_value(); }
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& items() const {
        return items_;
    }
    void clear() { items_.clear(); }

  private:
    std::vector<std::pair<std::string, std::string>> items_;
};

enum class HttpMethod { Get, Post };

/// @brief One request: built by the caller, sent by HttpClient.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;    ///< absolute address; the query below is appended to it
    std::string query;  ///< form-urlencoded pairs, without "?"
    HttpHeaders headers;
    std::optional<std::string> body;

    [[nodiscard]] static HttpRequest get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return r;
    }
    [[nodiscard]] static HttpRequest post(std::string url) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = std::move(url);
        return r;
    }
    HttpRequest& header(std::string name, std::string value) {
        headers.add(std::move(name), std::move(value));
        return *this;
    }
    /// Appends one form-urlencoded pair to the query.
    HttpRequest& query_pair(std::string_view name, std::string_view value);
    /// Uses `json` as the body and sets content-type "application/json" unless one is set.
    HttpRequest& json_body(std::string json);
    /// The address with the query: url, then "?" (or "&" when url has one) and the pairs.
    [[nodiscard]] std::string full_url() const;
};

/// @brief Status line and headers of a response.
struct ResponseHead {
    int status = 0;
    HttpHeaders headers;
    /// "200 OK": the code, a space and its standard reason phrase.
    [[nodiscard]] std::string status_text() const;
    [[nodiscard]] bool is_success() const { return status >= 200 && status <= 299; }
};

/// @brief One line of a response head as the transfer hands it over, line end included.
struct HeadLine {
    enum class Kind {
        Status,  ///< "HTTP/…": the start of a head (another one follows an interim answer)
        Header,  ///< "name: value" with a name that is an HTTP token
        End,     ///< the empty line that ends the head
        Other,   ///< anything else (a folded line, a name that is no token): left out
    };
    Kind kind = Kind::Other;
    int status = 0;     ///< Status: its three-digit code; 0 when it names none
    std::string name;   ///< Header: the name as spelt
    std::string value;  ///< Header: the value without the white space and line end around it
};

/// @brief Splits one line of a response head: the status line, a header, or the end.
[[nodiscard]] HeadLine parse_head_line(std::string_view line);

/// @brief A whole response.
struct HttpResponse {
    ResponseHead head;
    std::string body;  ///< raw bytes
    /// The body as UTF-8 text, decoded with the charset that content-type names (UTF-8 when it
    /// names none); bytes that do not decode become U+FFFD.
    [[nodiscard]] std::string text() const;
};

/// @brief The standard reason phrase of a status code ("" when unknown).
[[nodiscard]] std::string_view reason_phrase(int status);
/// @brief The value of the first parameter named `charset` (in any case) of a content-type
/// value, lower-cased; "" when there is none or its value is not a token.
[[nodiscard]] std::string charset_of(std::string_view content_type);
/// @brief `bytes` decoded into UTF-8 with the charset that `content_type` names: ISO-8859-1
/// (also as latin1, latin-1, us-ascii), windows-1252 (also cp1252), else UTF-8, lossy.
[[nodiscard]] std::string decode_text(std::string_view bytes, std::string_view content_type);

}  // namespace dosario::gui
