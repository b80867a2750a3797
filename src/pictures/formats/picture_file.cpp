#include "pictures/formats/picture_file.h"

#include "base/command_error.h"

#include <QFileInfo>
#include <QImageReader>

QImage ReadPictureFile(const QString &path)
{
    if (QFileInfo(path).isDir())
        throw CommandError(QStringLiteral("파일 자리에 같은 이름의 폴더가 있습니다: %1").arg(path));
    QImageReader byContent(path);
    byContent.setDecideFormatFromContent(true);
    QImage picture = byContent.read();
    if (!picture.isNull())
        return picture;
    QImageReader byName(path, QFileInfo(path).suffix().toLower().toLatin1());
    picture = byName.read();
    if (!picture.isNull())
        return picture;
    if (!QFileInfo::exists(path))
        throw CommandError(QStringLiteral("파일을 찾을 수 없습니다: %1").arg(path));
    throw CommandError(QStringLiteral("그림 파일을 읽을 수 없습니다: %1 (%2)").arg(path, byContent.errorString()));
}
