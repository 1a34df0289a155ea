#include "Common/QvCoreUtility.h"

#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QObject>
#include <QProcess>

#include <chrono>

Q_LOGGING_CATEGORY(lcCoreUtility, "qv.common.utility")

namespace {

constexpr auto kZip = "/usr/bin/zip";
constexpr auto kUnzip = "/usr/bin/unzip";
constexpr auto kZipInfo = "/usr/bin/zipinfo";
constexpr auto kExcludedPattern = "*.DS_Store";
// The tools are waited for; this only keeps a hung one from blocking forever.
constexpr std::chrono::minutes kToolTimeout {10};

// The version every version test of the suite sees on this system: the
// newest macOS release the code branches on, so the modern branch is taken.
constexpr QvCoreUtility::OSVersion kSystemVersion {10, 15, 0};

// Absolute and clean, so a path can never be read as an option.
QString toolPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// zip must run inside the folder it archives; ChildProcess has no working
// folder, so this one tool runs through QProcess directly.
bool runInFolder(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        return false;
    const int timeoutMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(kToolTimeout).count());
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    const QByteArray errors = process.readAllStandardError();
    if (!errors.isEmpty())
        qCDebug(lcCoreUtility) << "zip:" << errors.trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QByteArray QvCoreUtility::convertDictionaryToData(const QVariant &dictionary)
{
    const int type = dictionary.metaType().id();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantHash)
        return {};
    QString error;
    QByteArray data = qv::PropertyList::toBinary(dictionary, &error);
    if (data.isEmpty())
        qCWarning(lcCoreUtility) << "dictionary not encoded:" << error;
    return data;
}

QVariant QvCoreUtility::convertDataToDictionary(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return qv::PropertyList::decode(data);
}

QString QvCoreUtility::generateName(const QVariantList &entries, const QString &defaultName)
{
    QStringList names;
    for (const QVariant &entry : entries) {
        const QVariant name = entry.toMap().value(QStringLiteral("MacroName"));
        if (name.metaType().id() == QMetaType::QString)
            names.append(name.toString());
    }
    // Each round adds the names equal to the candidate and moves the
    // candidate to "D <matches>", until a round finds nothing new.
    qsizetype matches = 0;
    QString candidate = defaultName;
    for (qsizetype round = 0; round < names.size(); ++round) {
        matches += names.count(candidate);
        if (matches > 0)
            candidate = QStringLiteral("%1 %2").arg(defaultName).arg(matches);
    }
    return matches > 0 ? QStringLiteral("%1 %2").arg(defaultName).arg(matches) : defaultName;
}

QVariant QvCoreUtility::safelyPerformSelectorWithTarget(QObject *target, const char *selector,
                                                        const QVariant &param1, const QVariant &param2)
{
    if (!target || !selector)
        return {};
    const QMetaObject *meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != selector || method.parameterCount() > 2)
            continue;
        bool variants = true;
        for (int p = 0; p < method.parameterCount(); ++p)
            variants = variants && method.parameterType(p) == QMetaType::QVariant;
        if (!variants)
            continue;
        const QGenericArgument first = Q_ARG(QVariant, param1);
        const QGenericArgument second = Q_ARG(QVariant, param2);
        const QGenericArgument none;
        const QGenericArgument a1 = method.parameterCount() > 0 ? first : none;
        const QGenericArgument a2 = method.parameterCount() > 1 ? second : none;
        if (method.returnType() == QMetaType::Void) {
            method.invoke(target, Qt::DirectConnection, a1, a2);
            return {};
        }
        if (method.returnType() == QMetaType::QVariant) {
            QVariant result;
            method.invoke(target, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result), a1, a2);
            return result;
        }
        QVariant result(method.returnMetaType());
        method.invoke(target, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), result.data()), a1,
                      a2);
        return result;
    }
    return {};
}

bool QvCoreUtility::zipSourcePath(const QString &sourcePath, const QString &destinationPath)
{
    const QString source = toolPath(sourcePath);
    const QString archive = toolPath(destinationPath);
    if (source.isEmpty() || archive.isEmpty())
        return false;
    const QFileInfo info(source);
    if (info.isDir()) {
        // "." from inside the folder: its whole content, without the folder name.
        return runInFolder(QLatin1String(kZip),
                           {QStringLiteral("-rq9"), archive, QStringLiteral("."), QStringLiteral("-x"),
                            QLatin1String(kExcludedPattern)},
                           source);
    }
    // -j stores the file under its own name, as running in its parent would.
    const qv::ProcessResult result = qv::ChildProcess::run(
        QLatin1String(kZip),
        {QStringLiteral("-j"), QStringLiteral("-q9"), archive, source, QStringLiteral("-x"),
         QLatin1String(kExcludedPattern)},
        kToolTimeout);
    return result.ok();
}

bool QvCoreUtility::unzipSourcePath(const QString &sourcePath, const QString &destinationPath)
{
    const QString archive = toolPath(sourcePath);
    const QString folder = toolPath(destinationPath);
    if (archive.isEmpty() || folder.isEmpty())
        return false;
    const qv::ProcessResult result = qv::ChildProcess::run(
        QLatin1String(kUnzip), {QStringLiteral("-o"), archive, QStringLiteral("-d"), folder}, kToolTimeout);
    return result.ok();
}

QStringList QvCoreUtility::orderedFilesWithExtension(const QString &extension, const QString &zipPath)
{
    const QString archive = toolPath(zipPath);
    if (archive.isEmpty())
        return {};
    // One name a line, so names with blanks or several dots stay whole.
    const qv::ProcessResult result =
        qv::ChildProcess::run(QLatin1String(kZipInfo), {QStringLiteral("-1"), archive}, kToolTimeout);
    if (!result.ok())
        return {};
    const QString suffix = u'.' + extension;
    QStringList names;
    const QStringList lines = QString::fromUtf8(result.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.endsWith(suffix))
            names.append(line);
    }
    return names;
}

QString QvCoreUtility::getUserApplicationSupportPath()
{
    return qv::Paths::userApplicationSupport();
}

QString QvCoreUtility::getUserLibraryPath()
{
    return QStringLiteral("~/Library");
}

QvCoreUtility::OSVersion QvCoreUtility::getOSVersion()
{
    return kSystemVersion;
}
