#pragma once
// Checks a binary property list before libplist parses it. libplist
// follows references recursively and copies shared objects, so a small
// hostile file could nest without end, loop, or expand exponentially. This
// walks the object graph once (shared containers are measured once) and
// bounds depth, expanded object count and expanded bytes, and validates the
// trailer, the offset table and every object's length against the buffer.
// Used by PropertyList on every binary input, on the caller's thread.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace qv {

class PlistBinaryCheck
{
public:
    explicit PlistBinaryCheck(QByteArrayView bytes)
        : m_data(reinterpret_cast<const uchar *>(bytes.data())), m_size(quint64(bytes.size()))
    {
    }
    // Empty when the bytes may go to libplist, else the reason they may not.
    [[nodiscard]] QString run();
    // Every date lies in [2001, 2069): libplist's own getter reads them right.
    bool simpleDates() const { return m_simpleDates; }

    // The trailer's fields, once run() has accepted the bytes.
    struct Layout
    {
        int offsetSize = 0;
        int refSize = 0;
        quint64 count = 0; // objects in the offset table
        quint64 top = 0;
        quint64 table = 0; // where the offset table starts
    };
    const Layout &layout() const { return m_layout; }

private:
    struct Totals
    {
        quint64 objects = 0;
        quint64 bytes = 0;
        int height = 0;
    };
    struct Memo
    {
        quint64 bytes = 0;
        quint32 objects = 0;
        quint16 height = 0;
        quint8 state = 0; // 0 unseen, 1 on the current path, 2 measured
    };
    struct Frame
    {
        quint64 index;
        quint64 refs;  // where the references start
        quint64 count; // references to follow (keys then values for a dictionary)
        quint64 next;
        bool dict;
        Totals totals;
    };
    struct Header
    {
        uchar type;
        quint64 length; // elements of a container, bytes of a leaf
        quint64 body;
    };

    QString header(quint64 index, Header &h) const;
    QString enter(quint64 index, bool isKey, Totals &into);
    QString add(Totals &into, const Totals &more) const;

    const uchar *m_data;
    quint64 m_size;
    Layout m_layout;
    quint64 m_byteLimit = 0;
    std::vector<Memo> m_memo;
    std::vector<Frame> m_path;
    bool m_simpleDates = true;
};

} // namespace qv
