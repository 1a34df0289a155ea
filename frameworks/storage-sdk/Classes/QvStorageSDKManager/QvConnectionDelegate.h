#pragma once
// What a request hears of its connection, on the main thread: a response
// (any HTTP status) with its body and the end of loading, or a transfer
// failure (no connection, failed certificate check, time-out) with its
// description.

#include <QByteArrayView>
#include <QString>

namespace qv::sdk {

class QvConnectionDelegate
{
public:
    virtual ~QvConnectionDelegate() = default;

    virtual void didReceiveResponse(int httpStatus) = 0;
    virtual void didReceiveData(QByteArrayView data) = 0;
    virtual void connectionDidFinishLoading() = 0;
    virtual void didFailWithError(int code, const QString &description) = 0;
};

} // namespace qv::sdk
