/*
 * Builds an MPQ archive on disk through StormLib: each pair of name and content is created,
 * written and finished in list order before the next begins, and closing comes last.
 */
#pragma once

#include "base/native_path.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <StormLib.h>
#include <gtest/gtest.h>
#include <utility>

// A game-like archive: each file compressed with zlib, as the game's own archives hold them.
inline void MakeArchive(const QString &path, const QList<std::pair<const char *, QByteArray>> &files, DWORD maxFileCount = 16)
{
    HANDLE archive = nullptr;
    // A failed ASSERT_TRUE returns from this function only; the calling test goes on unless it
    // checks HasFatalFailure().
    ASSERT_TRUE(SFileCreateArchive(NativePath(path).constData(), MPQ_CREATE_ARCHIVE_V1, maxFileCount, &archive));
    for (const auto &[name, content] : files) {
        HANDLE file = nullptr;
        ASSERT_TRUE(SFileCreateFile(archive, name, 0, DWORD(content.size()), 0, MPQ_FILE_COMPRESS, &file));
        ASSERT_TRUE(SFileWriteFile(file, content.constData(), DWORD(content.size()), MPQ_COMPRESSION_ZLIB));
        ASSERT_TRUE(SFileFinishFile(file));
    }
    ASSERT_TRUE(SFileCloseArchive(archive));
}
