#pragma once
// Input reports of a HID link for its delegate (optional; the default
// ignores them). Called on the link's listener thread.

#include <QByteArrayView>
#include <QtGlobal>

class QvHIDInterfaceCommProtocol
{
public:
    virtual ~QvHIDInterfaceCommProtocol() = default;

    virtual void hidReportReceivedWithResult(int result, int hidReportType, quint32 reportID, QByteArrayView report)
    {
        Q_UNUSED(result);
        Q_UNUSED(hidReportType);
        Q_UNUSED(reportID);
        Q_UNUSED(report);
    }
};
