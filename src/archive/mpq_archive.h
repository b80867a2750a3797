#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// An archive opened for reading: the file passes the header checks (archive_header.h) before
// StormLib reads it, sector checksums are checked where the archive has them, every read is
// capped, and every failure throws CommandError with a sentence that names the archive as
// shown to the user. Closed when destroyed.
class MpqArchive {
public:
    // whatFailed begins the message ("Cannot open the map"); shownName defaults to path.
    static std::unique_ptr<MpqArchive> OpenForReading(const QString &path, const QString &shownName = {},
                                                      const QString &whatFailed = QStringLiteral("Cannot open the archive"));
    ~MpqArchive();
    MpqArchive(const MpqArchive &) = delete;
    MpqArchive &operator=(const MpqArchive &) = delete;

    // Names in an archive use a backslash: "tileset\jungle.cv5".
    bool has(const QString &nameInArchive) const;
    // The file's bytes; refuses a file that declares more than largest bytes, one whose data is
    // damaged, and one that cannot be read whole.
    QByteArray read(const QString &nameInArchive, quint32 largest) const;

    const QString &shownName() const { return m_shown; }

private:
    MpqArchive(void *handle, const QString &shown) : m_handle(handle), m_shown(shown) {}
    void *m_handle;
    QString m_shown;
};
