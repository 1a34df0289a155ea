#pragma once
// Checks XML property-list text before libplist parses it: a cheap pass
// that bounds nesting and element count, refuses entity and internal
// document-type declarations, and checks the text of the scalar elements
// that libplist would otherwise read as 0 or clamp. It errs on the safe side:
// container tags are counted as opened wherever they appear (comments, CDATA
// and leaf text included), but closed only where the parser is sure to see a
// closing tag. Used by PropertyList on every XML input, on the caller's thread.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <string_view>

namespace qv {

class PlistXmlCheck
{
public:
    // Dates outside these years are refused: libplist prints older ones in
    // the Julian calendar and newer ones with more than four digits.
    static constexpr int kFirstDateYear = 1583;
    static constexpr int kLastDateYear = 9999;

    // Leading byte-order mark and spaces, then '<'.
    static bool looksLikeXml(QByteArrayView bytes);

    explicit PlistXmlCheck(std::string_view text) : m_s(text) {}
    // Empty when the text may go to libplist, else the reason it may not.
    [[nodiscard]] QString run();
    // Every date lies in [2001, 2069): libplist's own getter reads them right.
    bool simpleDates() const { return m_simpleDates; }

private:
    bool opensIn(size_t from, size_t to);
    bool open();
    QString leaf(std::string_view name, size_t tagEnd, size_t &next);
    QString checkValue(std::string_view name, std::string_view text);

    std::string_view m_s;
    int m_depth = 0;
    int m_plists = 0;
    qint64 m_elements = 0;
    bool m_sawElement = false;
    bool m_sawPlist = false;
    bool m_simpleDates = true;
    QString m_error;
};

} // namespace qv
