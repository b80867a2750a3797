#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

QByteArray FileSha256(const QString &path); // throws CommandError when unreadable

// Puts the downloaded file in place of target in one rename, keeping the target's
// permissions (a program stays executable). With an expected digest the file is checked
// first. On any failure the target stays as it was, the downloaded file is kept, and
// CommandError is thrown; on success the downloaded file is gone.
void ReplaceTargetFile(const QString &downloaded, const QString &target,
                       const std::optional<QByteArray> &expectedSha256 = std::nullopt);
