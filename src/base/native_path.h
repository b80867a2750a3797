#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// A path the way the system's calls take it: UTF-16 with backslashes on Windows (StormLib is
// built with UNICODE there, so any name opens whatever the code page), the file name encoding
// elsewhere. constData() is what StormLib's path arguments take.
class NativePath {
public:
#ifdef _WIN32
    using Char = wchar_t;
#else
    using Char = char;
#endif
    explicit NativePath(const QString &path);
    const Char *constData() const
    {
        return m_path.c_str();
    }
    qsizetype size() const
    {
        return qsizetype(m_path.size());
    }

private:
    std::basic_string<Char> m_path;
};

// Puts from in the place of to in one step, replacing a file there; the system's reason when
// that fails.
bool RenameReplacing(const QString &from, const QString &to, QString *reason);
