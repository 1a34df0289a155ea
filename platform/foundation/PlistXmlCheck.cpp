#include "platform/foundation/PlistXmlCheck.h"

#include "platform/foundation/PropertyList.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <limits>

namespace qv {
namespace {

using std::string_view;

QString tooDeep()
{
    return QStringLiteral("containers nested deeper than %1 levels").arg(PropertyList::kMaxDepth);
}

QString tooMany()
{
    return QStringLiteral("more than %1 objects").arg(PropertyList::kMaxObjects);
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
           || c == '_' || c == '.' || c == ':';
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isContainer(string_view name)
{
    return name == "array" || name == "dict" || name == "plist";
}

string_view nameAt(string_view s, size_t pos)
{
    size_t end = pos;
    while (end < s.size() && isNameChar(s[end]))
        ++end;
    return s.substr(pos, end - pos);
}

string_view trimmed(string_view s)
{
    while (!s.empty() && isXmlSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool PlistXmlCheck::looksLikeXml(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    for (const char c : bytes) {
        if (!isXmlSpace(c))
            return c == '<';
    }
    return false;
}

bool PlistXmlCheck::open()
{
    if (++m_depth > PropertyList::kMaxDepth) {
        m_error = tooDeep();
        return false;
    }
    return true;
}

bool PlistXmlCheck::opensIn(size_t from, size_t to)
{
    for (size_t p = m_s.find('<', from); p < to; p = m_s.find('<', p + 1)) {
        if (isContainer(nameAt(m_s, p + 1)) && !open())
            return false;
    }
    return true;
}

QString PlistXmlCheck::run()
{
    size_t i = 0;
    auto skip = [&](size_t contentStart, string_view terminator, const char *what) -> bool {
        const size_t end = m_s.find(terminator, contentStart);
        if (end == string_view::npos) {
            m_error = QStringLiteral("unterminated %1").arg(QLatin1String(what));
            return false;
        }
        if (!opensIn(contentStart, end))
            return false;
        i = end + terminator.size();
        return true;
    };
    while (m_error.isEmpty() && (i = m_s.find('<', i)) != string_view::npos) {
        const string_view rest = m_s.substr(i);
        if (rest.starts_with("<!--")) {
            skip(i + 4, "-->", "comment");
        } else if (rest.starts_with("<![CDATA[")) {
            skip(i + 9, "]]>", "CDATA section");
        } else if (rest.starts_with("<?")) {
            skip(i + 2, "?>", "processing instruction");
        } else if (rest.starts_with("<!DOCTYPE")) {
            const size_t end = m_s.find('>', i);
            if (m_sawElement)
                m_error = QStringLiteral("document type declaration after the first element");
            else if (end == string_view::npos)
                m_error = QStringLiteral("unterminated document type declaration");
            else if (m_s.substr(i, end - i).find('[') != string_view::npos)
                m_error = QStringLiteral("document type declarations with an internal subset are not accepted");
            else
                i = end + 1;
        } else if (rest.starts_with("<!")) {
            m_error = QStringLiteral("XML markup declarations are not accepted");
        } else if (rest.starts_with("</")) {
            const string_view name = nameAt(m_s, i + 2);
            size_t j = i + 2 + name.size();
            while (j < m_s.size() && isXmlSpace(m_s[j]))
                ++j;
            if (j < m_s.size() && m_s[j] == '>') {
                if (name == "plist")
                    m_plists = std::max(0, m_plists - 1);
                else if (isContainer(name))
                    m_depth = std::max(0, m_depth - 1);
            }
            i = j;
        } else {
            const string_view name = nameAt(m_s, i + 1);
            const size_t tagEnd = m_s.find('>', i);
            if (name.empty()) {
                ++i;
                continue;
            }
            if (tagEnd == string_view::npos) {
                m_error = QStringLiteral("unterminated <%1> tag").arg(QLatin1String(name.data(), qsizetype(name.size())));
                break;
            }
            m_sawElement = true;
            if (++m_elements > PropertyList::kMaxObjects) {
                m_error = tooMany();
                break;
            }
            // Only "<name/>" with nothing but spaces before the slash counts as
            // empty: inside attributes a quoted '>' could make a tag look
            // closed when the parser sees it open.
            bool empty = m_s[tagEnd - 1] == '/';
            for (size_t k = i + 1 + name.size(); empty && k < tagEnd - 1; ++k)
                empty = isXmlSpace(m_s[k]);
            if (name == "plist") {
                m_sawPlist = true;
                if (!empty && ++m_plists > 1)
                    m_error = QStringLiteral("nested <plist> element");
                i = tagEnd + 1;
            } else if (isContainer(name)) {
                if (!empty)
                    open();
                i = tagEnd + 1;
            } else if (empty) {
                if (name == "integer" || name == "real" || name == "date")
                    m_error = QStringLiteral("empty <%1> element").arg(QLatin1String(name.data(), qsizetype(name.size())));
                i = tagEnd + 1;
            } else {
                size_t next = 0;
                m_error = leaf(name, tagEnd, next);
                i = next;
            }
        }
    }
    if (m_error.isEmpty() && m_sawPlist && m_plists > 0)
        m_error = QStringLiteral("truncated XML property list: no closing </plist>");
    return m_error;
}

// The text of a leaf element, up to its closing tag; comments and CDATA
// inside it belong to it.
QString PlistXmlCheck::leaf(string_view name, size_t tagEnd, size_t &next)
{
    const QString tag = QLatin1String(name.data(), qsizetype(name.size()));
    size_t pos = tagEnd + 1;
    bool plainText = true;
    for (;;) {
        const size_t p = m_s.find('<', pos);
        if (p == string_view::npos)
            return QStringLiteral("unterminated <%1> element").arg(tag);
        const string_view rest = m_s.substr(p);
        if (rest.starts_with("</") && nameAt(m_s, p + 2) == name) {
            next = p;
            break;
        }
        plainText = false;
        string_view terminator = ">";
        size_t contentStart = p + 1;
        if (rest.starts_with("<!--")) {
            terminator = "-->";
            contentStart = p + 4;
        } else if (rest.starts_with("<![CDATA[")) {
            terminator = "]]>";
            contentStart = p + 9;
        } else if (isContainer(nameAt(m_s, p + 1)) && !open()) {
            return m_error;
        }
        const size_t end = m_s.find(terminator, contentStart);
        if (end == string_view::npos)
            return QStringLiteral("unterminated <%1> element").arg(tag);
        if (!opensIn(contentStart, end))
            return m_error;
        pos = end + terminator.size();
    }
    if (name != "integer" && name != "real" && name != "date" && name != "data")
        return {};
    if (!plainText)
        return QStringLiteral("bad <%1> value").arg(tag);
    return checkValue(name, m_s.substr(tagEnd + 1, next - tagEnd - 1));
}

QString PlistXmlCheck::checkValue(string_view name, string_view raw)
{
    const string_view text = trimmed(raw);
    auto shown = [&] { return QString::fromUtf8(text.data(), qsizetype(std::min<size_t>(text.size(), 40))); };
    auto bad = [&] {
        return QStringLiteral("bad <%1> value \"%2\"")
            .arg(QLatin1String(name.data(), qsizetype(name.size())), shown());
    };
    if (name == "integer") {
        string_view digits = text;
        const bool negative = digits.starts_with('-');
        if (negative || digits.starts_with('+'))
            digits.remove_prefix(1);
        int base = 10;
        if (digits.starts_with("0x") || digits.starts_with("0X")) {
            digits.remove_prefix(2);
            base = 16;
        }
        quint64 magnitude = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
        if (digits.empty() || end != digits.data() + digits.size() || ec == std::errc::invalid_argument)
            return bad();
        if (ec == std::errc::result_out_of_range
            || (negative && magnitude > quint64(std::numeric_limits<qint64>::max()) + 1))
            return QStringLiteral("integer %1 does not fit in 64 bits").arg(shown());
        return {};
    }
    if (name == "real") {
        string_view number = text;
        if (number.starts_with('+'))
            number.remove_prefix(1);
        double value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || end != number.data() + number.size() || ec == std::errc::invalid_argument)
            return bad();
        return {}; // out of range reads as infinity or zero, as everywhere
    }
    if (name == "date") {
        // YYYY-MM-DDTHH:MM:SSZ
        constexpr string_view pattern = "dddd-dd-ddTdd:dd:ddZ";
        if (text.size() != pattern.size())
            return bad();
        for (size_t k = 0; k < pattern.size(); ++k) {
            const bool digit = text[k] >= '0' && text[k] <= '9';
            if (pattern[k] == 'd' ? !digit : text[k] != pattern[k])
                return bad();
        }
        auto number = [&](size_t at, size_t len) {
            int v = 0;
            for (size_t k = at; k < at + len; ++k)
                v = v * 10 + (text[k] - '0');
            return v;
        };
        const int year = number(0, 4);
        if (!QDate::isValid(year, number(5, 2), number(8, 2)) || number(11, 2) > 23 || number(14, 2) > 59
            || number(17, 2) > 59)
            return bad();
        if (year < kFirstDateYear)
            return QStringLiteral("XML dates before %1 are not read").arg(kFirstDateYear);
        if (text < "2001-01-01T00:00:00Z" || text >= "2069-01-19T03:14:07Z")
            m_simpleDates = false;
        return {};
    }
    // data: Base64 with optional whitespace and trailing padding
    bool padding = false;
    for (const char c : text) {
        if (isXmlSpace(c))
            continue;
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                              || c == '+' || c == '/';
        if (c == '=')
            padding = true;
        else if (!alphabet || padding)
            return QStringLiteral("bad <data> value");
    }
    return {};
}

} // namespace qv
