#pragma once

#include <QByteArray>

// Body bytes as a deflate coding sends them: a zlib stream (qCompress writes the body's length before it), or the
// bare stream inside it.
inline QByteArray zlibStream(const QByteArray& body) {
    return qCompress(body).mid(4);
}
inline QByteArray bareDeflate(const QByteArray& body) {
    return zlibStream(body).mid(2).chopped(4);
}
