#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

QByteArray FileSha256(const QString &path); // throws CommandError when unreadable

// Puts the downloaded file in place of target in one rename, keeping the target's
// permissions (a program stays executable). With an expected digest the file is checked
// first, and a file that fails the check is removed. On any failure the target stays as it
// was and CommandError is thrown; the downloaded file is kept unless it failed the check.
// On success the downloaded file is gone. Across folders the file is first copied to a new
// hidden name beside the target; beforeStaging is told that name before the copy is made.
void ReplaceTargetFile(const QString &downloaded, const QString &target,
                       const std::optional<QByteArray> &expectedSha256 = std::nullopt,
                       const std::function<void(const QString &)> &beforeStaging = {});
