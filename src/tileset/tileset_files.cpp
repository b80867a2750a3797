#include "tileset/tileset_files.h"

const QStringList &TilesetNames()
{
    static const QStringList names{QStringLiteral("Badlands"), QStringLiteral("Space"),   QStringLiteral("Installation"),
                                   QStringLiteral("Ash"),      QStringLiteral("Jungle"),  QStringLiteral("Desert"),
                                   QStringLiteral("Ice"),      QStringLiteral("Twilight")};
    return names;
}

std::optional<int> TilesetIndexOf(const QString &nameOrNumber)
{
    const QStringList &names = TilesetNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(nameOrNumber, Qt::CaseInsensitive) == 0)
            return i;
    // Exactly one digit is accepted, so "04" and "8" give nothing.
    if (nameOrNumber.size() == 1 && nameOrNumber[0] >= QLatin1Char('0') && nameOrNumber[0] <= QLatin1Char('7'))
        return nameOrNumber[0].unicode() - '0';
    return std::nullopt;
}

QString WithTrailingSeparator(const QString &folder)
{
    // An empty folder stays empty; adding a slash would turn it into the root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString TileTableFileName(const QString &tileset)
{
    return tileset + QStringLiteral("table.db");
}

QString PaletteOrderFileName(const QString &tileset, const QString &order)
{
    return tileset + QLatin1Char('_') + order + QStringLiteral(".db");
}

QString TileSheetFileName(const QString &tileset, int page)
{
    // Padded to two digits: page 3 gives "03", page 100 keeps all three.
    return tileset + QLatin1Char('_') + QStringLiteral("%1").arg(page, 2, 10, QLatin1Char('0')) + QStringLiteral(".png");
}

int SheetPageOfGroup(int group)
{
    // Group 127 is on page 1, group 128 on page 2.
    return group / 128 + 1;
}

std::optional<QPoint> TileSquareOnSheet(int index, int group)
{
    if (index < 0 || index > 15 || group < 0)
        return std::nullopt;
    // Index 3 of group 130 lies at (96, 64), in the third row of its page.
    return QPoint(32 * index, 32 * (group % 128));
}
