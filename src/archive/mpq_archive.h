#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// An archive opened for reading: the file passes the header checks (archive_header.h) before
// StormLib reads it, sector checksums are checked where the archive has them, every read is
// capped, and every failure throws CommandError with a sentence that names the archive as
// shown to the user. Closed when destroyed.
class MpqArchive {
public:
    // sentence makes the message from the shown name and the reason (a clause); by default
    // "Cannot open the archive "<shown>": <reason>". shownName defaults to path.
    using Sentence = std::function<QString(const QString &shown, const QString &reason)>;
    static std::unique_ptr<MpqArchive> OpenForReading(const QString &path, const QString &shownName = {},
                                                      const Sentence &sentence = {});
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
